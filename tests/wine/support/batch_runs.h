#pragma once
// Real runs under test: Wine's own cmd.exe runs batch files that write evidence files (their parameters, their
// current folder, their own name) for the tests to read back, under a watchdog that ends a hung run. Actions meant
// for the middle of a run are fired from a timer, which ticks while the run's wait dispatches messages.

#include <windows.h>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files.h"
#include "platform/wide.h"

namespace quillon::wine_test {

// A run that has not ended by then has hung: its processes are ended and the test fails.
constexpr UINT kRunTimeoutMs = 60000;

// Test-wide record of the watchdog, read by the fixtures after each run.
inline bool watchdogFired = false;

// Ends every process started by this one (the interpreters of the runs), so that a hung run returns.
inline void CALLBACK EndChildProcesses(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    watchdogFired = true;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != ::GetCurrentProcessId())
            continue;
        if (const HANDLE child = ::OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            ::TerminateProcess(child, 1);
            ::CloseHandle(child);
        }
    }
    ::CloseHandle(snapshot);
}

// The watchdog of one run: armed for its scope.
class Watchdog {
public:
    Watchdog() : timer_(::SetTimer(nullptr, 0, kRunTimeoutMs, &EndChildProcesses)) { watchdogFired = false; }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() { ::KillTimer(nullptr, timer_); }

private:
    UINT_PTR timer_;
};

inline void ExpectNoWatchdog() {
    EXPECT_FALSE(watchdogFired) << "the run did not end by itself and was killed";
}

// Something to do once, from inside a pumped wait: a thread timer fires only while messages are dispatched.
inline std::function<void()> pendingAction;
inline void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}
inline void DoDuringWait(UINT delayMs, std::function<void()> action) {
    pendingAction = std::move(action);
    ::SetTimer(nullptr, 0, delayMs, &RunPendingAction);
}

inline void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

inline std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// An evidence file's text without its line break, "<absent>" when the batch did not write it.
inline std::string ReadEvidence(const std::filesystem::path& path) {
    return platform::FileExists(path) ? Trimmed(platform::ReadFileBytes(path)) : std::string("<absent>");
}

// A batch that records its parameters (result.txt), its current folder (where.txt) and its own name (name.txt) in
// `folder`, then runs `extraLines`.
inline std::string EvidenceBatch(const std::filesystem::path& folder, const std::string& extraLines = {}) {
    const std::string narrow = platform::NarrowAnsi(folder.wstring());
    return "@echo off\r\n"
           "echo [%1] [%2]> \"" +
           narrow +
           "\\result.txt\"\r\n"
           "cd> \"" +
           narrow +
           "\\where.txt\"\r\n"
           "echo %~nx0> \"" +
           narrow + "\\name.txt\"\r\n" + extraLines;
}

}  // namespace quillon::wine_test
