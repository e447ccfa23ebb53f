/*
 * Gathers the Windows version, the memory figures and the loaded modules into one SystemFacts, and
 * reads the local clock separately. CollectSystemFacts runs the readers in turn; DescribeModules
 * takes the handles from LoadedModules and asks FileVersion about each path. A query that fails
 * leaves its fields at their defaults or gives an empty result, so the other facts are still
 * collected.
 */
#include "errorreport/system_facts.h"

#include <windows.h>

#include <psapi.h>

#include <string>
#include <vector>

#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

// RtlGetVersion tells the truth where GetVersionExW answers what the manifest allows.
WindowsVersion ReadWindowsVersion() {
    WindowsVersion version;
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    using RtlGetVersionFunction = LONG WINAPI(OSVERSIONINFOW*);
    using WineGetVersionFunction = const char*();
    auto* rtlGetVersion =
        reinterpret_cast<RtlGetVersionFunction*>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    // Zero is the success status; on any other the version fields keep their defaults.
    if (rtlGetVersion && rtlGetVersion(&info) == 0) {
        version.major = info.dwMajorVersion;
        version.minor = info.dwMinorVersion;
        version.build = info.dwBuildNumber;
        version.servicePack = platform::Narrow(info.szCSDVersion);
    }
    // Wine's ntdll exports this function and the one of Windows does not, so finding it tells the
    // two apart.
    auto* wineGetVersion =
        reinterpret_cast<WineGetVersionFunction*>(reinterpret_cast<void*>(::GetProcAddress(ntdll, "wine_get_version")));
    if (wineGetVersion)
        version.wineVersion = wineGetVersion();
    return version;
}

std::string FileVersion(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<std::byte> data(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, data.data()))
        return {};
    // VerQueryValueW points this into `data`, so it must not be freed and is valid only while
    // `data` lives.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return {};
    }
    return std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." + std::to_string(LOWORD(fixed->dwFileVersionLS));
}

std::vector<HMODULE> LoadedModules() {
    std::vector<HMODULE> modules(256);
    for (;;) {
        DWORD needed = 0;
        const auto capacity = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!::EnumProcessModules(::GetCurrentProcess(), modules.data(), capacity, &needed))
            return {};
        // A module may load between the two calls; ask again until the list fits.
        if (needed <= capacity) {
            modules.resize(needed / sizeof(HMODULE));
            return modules;
        }
        // The 16 spare entries leave room for modules that load before the next try. With 8-byte
        // handles, 256 entries make 2048 bytes; if 2400 are needed, that is 300 modules and the
        // list grows to 316.
        modules.resize(needed / sizeof(HMODULE) + 16);
    }
}

std::vector<ModuleFacts> DescribeModules() {
    std::vector<ModuleFacts> facts;
    for (HMODULE module : LoadedModules()) {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = ::GetModuleFileNameExW(::GetCurrentProcess(), module, path, MAX_PATH);
        // Zeroed so that the image size stays 0 if the query below fails.
        MODULEINFO info{};
        ::GetModuleInformation(::GetCurrentProcess(), module, &info, sizeof(info));
        const std::wstring widePath(path, length);
        // A module handle is the address the module is loaded at, so it serves as the start of the
        // range.
        facts.push_back({platform::Narrow(widePath), reinterpret_cast<std::uintptr_t>(module), info.SizeOfImage,
                         FileVersion(widePath)});
    }
    return facts;
}

}  // namespace

SystemFacts CollectSystemFacts() {
    SystemFacts facts;
    facts.windows = ReadWindowsVersion();
    MEMORYSTATUSEX memory{};
    // The call fails unless the structure's size is set beforehand.
    memory.dwLength = sizeof(memory);
    if (::GlobalMemoryStatusEx(&memory)) {
        facts.physicalMemoryTotal = memory.ullTotalPhys;
        facts.physicalMemoryAvailable = memory.ullAvailPhys;
    }
    facts.modules = DescribeModules();
    return facts;
}

LocalTime CurrentLocalTime() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

}  // namespace quillon::errorreport
