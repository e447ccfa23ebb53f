/*
 * Wraps the system's status bar control and its two panels. Create must succeed first, as the
 * other methods send their messages to the window it made, and Resize sets the panel edges.
 */
#include "app/status_bar.h"

#include <commctrl.h>

#include <algorithm>

namespace quillon::app {

bool StatusBar::Create(HWND parent) {
    handle_ = ::CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, parent,
                                nullptr, ::GetModuleHandleW(nullptr), nullptr);
    return handle_ != nullptr;
}

void StatusBar::SetText(int panel, const std::wstring& text) {
    ::SendMessageW(handle_, SB_SETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.c_str()));
}

std::wstring StatusBar::Text(int panel) const {
    // The low word holds the length, the high word the drawing style.
    const auto length = LOWORD(::SendMessageW(handle_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(panel), 0));
    std::wstring text(length + 1u, L'\0');
    ::SendMessageW(handle_, SB_GETTEXTW, static_cast<WPARAM>(panel), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return text;
}

int StatusBar::Resize(int parentWidth) {
    // The bar places itself at the bottom of its parent on WM_SIZE.
    ::SendMessageW(handle_, WM_SIZE, 0, 0);
    // These are right edges, -1 meaning the bar's far end: a width of 800 gives 725 and -1.
    // Without the clamp, a width of 74 would give -1 for the first panel as well.
    int edges[2] = {std::max(0, parentWidth - kCaretPanelWidth), -1};
    ::SendMessageW(handle_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    RECT bounds{};
    ::GetWindowRect(handle_, &bounds);
    return bounds.bottom - bounds.top;
}

}  // namespace quillon::app
