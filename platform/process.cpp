#include "platform/process.h"

#include <tlhelp32.h>

#include <vector>

#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::platform {

namespace {

bool IsSignalled(HANDLE handle) {
    return ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
}

// Holds back a WM_QUIT taken from the queue during a wait and posts it again when the wait ends, however it ends.
class DeferredQuit {
public:
    DeferredQuit() = default;
    DeferredQuit(const DeferredQuit&) = delete;
    DeferredQuit& operator=(const DeferredQuit&) = delete;
    ~DeferredQuit() {
        if (exitCode_) ::PostQuitMessage(static_cast<int>(*exitCode_));
    }
    void Hold(WPARAM exitCode) { exitCode_ = exitCode; }

private:
    std::optional<WPARAM> exitCode_;
};

}  // namespace

void WaitPumpingMessages(HANDLE handle, const MessageFilter& filter) {
    DeferredQuit quit;
    for (;;) {
        // MWMO_INPUTAVAILABLE: wake for messages already in the queue too, not only for those that arrive
        // after the last look at it (a nested loop may have peeked at them without removing them).
        const DWORD result = ::MsgWaitForMultipleObjectsEx(1, &handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (result == WAIT_OBJECT_0) break;
        if (result != WAIT_OBJECT_0 + 1) ThrowLastError("MsgWaitForMultipleObjectsEx");
        MSG msg;
        // The handle is tested after every message so that a steady flow of messages cannot delay the end.
        while (!IsSignalled(handle) && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit.Hold(msg.wParam);
                continue;
            }
            if (filter && filter(msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

Process Process::Start(const std::wstring& commandLine, const std::filesystem::path& folder,
                       std::optional<WORD> showWindow) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (showWindow) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showWindow;
    }
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line: it gets a copy of its own.
    std::vector<wchar_t> mutableCommandLine(commandLine.begin(), commandLine.end());
    mutableCommandLine.push_back(L'\0');
    if (!::CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        ThrowLastError("CreateProcessW", Narrow(commandLine));
    }
    ::CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

bool Process::HasEnded() const {
    return IsSignalled(handle_.get());
}

DWORD Process::ExitCode() const {
    DWORD code = 0;
    if (!::GetExitCodeProcess(handle_.get(), &code)) ThrowLastError("GetExitCodeProcess");
    return code;
}

DWORD Process::WaitPumpingMessages(const MessageFilter& filter) const {
    platform::WaitPumpingMessages(handle_.get(), filter);
    return ExitCode();
}

DWORD Process::Wait() const {
    if (::WaitForSingleObject(handle_.get(), INFINITE) == WAIT_FAILED) ThrowLastError("WaitForSingleObject");
    return ExitCode();
}

bool ProcessExists(DWORD processId) {
    using CreateSnapshotFunction = HANDLE WINAPI(DWORD, DWORD);
    using WalkFunction = BOOL WINAPI(HANDLE, PROCESSENTRY32W*);
    const HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    const auto lookUp = [kernel](const char* name) { return reinterpret_cast<void*>(::GetProcAddress(kernel, name)); };
    const auto createSnapshot = reinterpret_cast<CreateSnapshotFunction*>(lookUp("CreateToolhelp32Snapshot"));
    const auto first = reinterpret_cast<WalkFunction*>(lookUp("Process32FirstW"));
    const auto next = reinterpret_cast<WalkFunction*>(lookUp("Process32NextW"));
    if (!createSnapshot || !first || !next) return false;

    const KernelHandle snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == processId) return true;
    }
    return false;
}

}  // namespace quillon::platform
