/*
 * Answers questions about the running system directly from Win32, reporting failure as false, an
 * empty string or an empty handle.
 */
#include "platform/system.h"

#include "platform/dynamic_library.h"

namespace quillon::platform {
namespace {

constexpr WORD kRunFileDlgOrdinal = 61;
using RunFileDlgFunction =
    void WINAPI(HWND owner, HICON icon, LPCWSTR folder, LPCWSTR title, LPCWSTR prompt, UINT flags);

}  // namespace

bool IsNtFamily() {
    // The platform id is all that is asked; the manifest-dependent version numbers do not matter here.
    OSVERSIONINFOW version{};
    // GetVersionExW rejects a structure whose size is not filled in beforehand.
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = ::GetVersionExW(&version);
#pragma GCC diagnostic pop
    return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

std::wstring EnvironmentVariable(const wchar_t* name) {
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    // The first call counts the terminator and the second does not: for "abc" size is 4, and the
    // resize to 3 drops the extra null.
    value.resize(::GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

KernelHandle CreateNamedMutex(const wchar_t* name) {
    // FALSE leaves the mutex unowned, since its existence is the signal.
    return KernelHandle(::CreateMutexW(nullptr, FALSE, name));
}

bool RunBoxAvailable() {
    const DynamicLibrary shell(L"shell32.dll");
    return shell.Export<RunFileDlgFunction>(MAKEINTRESOURCEA(kRunFileDlgOrdinal)) != nullptr;
}

void ShowRunBox(HWND owner, HICON icon) {
    const DynamicLibrary shell(L"shell32.dll");
    // Does nothing when the ordinal is not exported.
    if (const auto runFileDlg = shell.Export<RunFileDlgFunction>(MAKEINTRESOURCEA(kRunFileDlgOrdinal)))
        runFileDlg(owner, icon, nullptr, nullptr, nullptr, 0);
}

}  // namespace quillon::platform
