#pragma once
// Another program's windows as a test that started it sees them: texts, classes, its visible top-level windows, and
// a wait for one of them.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/process.h"

namespace quillon::wine_test {

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline std::wstring ClassOf(HWND window) {
    wchar_t name[128] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

inline std::vector<std::wstring> ChildTexts(HWND window) {
    std::vector<std::wstring> texts;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(TextOf(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// The visible top-level windows of a process.
inline std::vector<HWND> WindowsOf(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> found;
    } search{processId, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            if (owner == state.processId && ::IsWindowVisible(window))
                state.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to `tries` tenths of a second for a visible window of the process that `accept` takes; null when none
// came or the process ended.
template <typename Accept>
HWND WaitForWindow(const platform::Process& process, Accept accept, int tries = 100) {
    for (int tried = 0; tried < tries && !process.HasEnded(); ++tried) {
        for (const HWND window : WindowsOf(process.Id())) {
            if (accept(window))
                return window;
        }
        ::WaitForSingleObject(process.Handle(), 100);
    }
    return nullptr;
}

}  // namespace quillon::wine_test
