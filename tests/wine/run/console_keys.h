#pragma once
// Answers the console pauses of runs started by a process (this one unless told otherwise): while it lives, a key
// press is written into the console of every child of that process a few times a second, as a user pressing a key
// at each prompt would. Its timer fires while the thread's messages are dispatched.

#include <windows.h>

#include <tlhelp32.h>

#include <vector>

namespace quillon::run_test {

class ConsoleKeys {
public:
    explicit ConsoleKeys(DWORD parentProcess = ::GetCurrentProcessId(), UINT intervalMs = 150) {
        parent_ = parentProcess;
        timer_ = ::SetTimer(nullptr, 0, intervalMs, &PressInChildren);
    }
    ConsoleKeys(const ConsoleKeys&) = delete;
    ConsoleKeys& operator=(const ConsoleKeys&) = delete;
    ~ConsoleKeys() { ::KillTimer(nullptr, timer_); }

private:
    static std::vector<DWORD> ChildProcesses() {
        std::vector<DWORD> children;
        const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return children;
        PROCESSENTRY32W entry{};
        entry.dwSize = sizeof(entry);
        for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
            if (entry.th32ParentProcessID == parent_)
                children.push_back(entry.th32ProcessID);
        }
        ::CloseHandle(snapshot);
        return children;
    }

    static void PressKey() {
        const HANDLE input = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr);
        if (input == INVALID_HANDLE_VALUE)
            return;
        INPUT_RECORD records[2] = {};
        for (int index = 0; index < 2; ++index) {
            records[index].EventType = KEY_EVENT;
            KEY_EVENT_RECORD& key = records[index].Event.KeyEvent;
            key.bKeyDown = index == 0;
            key.wRepeatCount = 1;
            key.wVirtualKeyCode = VK_SPACE;
            key.uChar.UnicodeChar = L' ';
        }
        DWORD written = 0;
        ::WriteConsoleInputW(input, records, 2, &written);
        ::CloseHandle(input);
    }

    static void CALLBACK PressInChildren(HWND, UINT, UINT_PTR, DWORD) {
        for (const DWORD child : ChildProcesses()) {
            ::FreeConsole();
            if (!::AttachConsole(child))
                continue;
            PressKey();
            ::FreeConsole();
        }
    }

    static inline DWORD parent_ = 0;  // one feeder at a time
    UINT_PTR timer_ = 0;
};

}  // namespace quillon::run_test
