#pragma once
// What a user sees of a window's menus and toolbars, read through Windows itself: end-to-end tests check the states
// and shortcuts the window shows, and choose from its context menus with the keyboard, instead of asking the
// window's objects.

#include <windows.h>

#include <commctrl.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::wine_test {

inline std::wstring MenuItemText(HMENU menu, int position) {
    wchar_t text[512] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return text;
}

struct FoundMenuItem {
    HMENU menu = nullptr;
    int position = 0;
    std::wstring text;  // caption, then a tab and the shortcut text when there is one

    bool Enabled() const { return (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) == 0; }
    std::wstring ShortcutText() const {
        const std::size_t tab = text.find(L'\t');
        return tab == std::wstring::npos ? std::wstring() : text.substr(tab + 1);
    }
};

// The first item, in the menu or any of its submenus, whose caption (the text before the tab) is `caption`.
inline std::optional<FoundMenuItem> FindMenuItem(HMENU menu, std::wstring_view caption) {
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        const std::wstring text = MenuItemText(menu, position);
        if (text.substr(0, text.find(L'\t')) == caption)
            return FoundMenuItem{menu, position, text};
        if (const HMENU submenu = ::GetSubMenu(menu, position)) {
            if (auto found = FindMenuItem(submenu, caption))
                return found;
        }
    }
    return std::nullopt;
}

// The menu bar's item of that caption is enabled; a missing item fails the test that asks.
inline bool MenuItemEnabled(HWND window, std::wstring_view caption) {
    const auto item = FindMenuItem(::GetMenu(window), caption);
    return item.has_value() && item->Enabled();
}

// A toolbar child of `window` (at any depth) by its window text, which is its caption.
inline HWND FindToolbar(HWND window, std::wstring_view caption) {
    struct Search {
        std::wstring_view caption;
        HWND found = nullptr;
    } search{caption};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            wchar_t className[64] = {};
            wchar_t text[128] = {};
            ::GetClassNameW(child, className, static_cast<int>(std::size(className)));
            ::GetWindowTextW(child, text, static_cast<int>(std::size(text)));
            if (std::wstring_view(className) == TOOLBARCLASSNAMEW && state.caption == text) {
                state.found = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The toolbar's band in its rebar is shown.
inline bool ToolbarShown(HWND toolbar) {
    const HWND rebar = ::GetParent(toolbar);
    const auto count = static_cast<int>(::SendMessageW(rebar, RB_GETBANDCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        REBARBANDINFOW band{};
        band.cbSize = sizeof(band);
        band.fMask = RBBIM_CHILD | RBBIM_STYLE;
        ::SendMessageW(rebar, RB_GETBANDINFOW, index, reinterpret_cast<LPARAM>(&band));
        if (band.hwndChild == toolbar)
            return (band.fStyle & RBBS_HIDDEN) == 0;
    }
    return false;
}

// Right-clicks `target`, a child of `window`, and chooses the `position`-th enabled item (from 1, separators not
// counted) of the context menu that opens, with the arrow keys and Enter as a user would. The keys wait in the
// queue until the menu's own loop reads them. Returns once the menu has closed.
inline void ChooseFromContextMenu(HWND window, HWND target, int position) {
    for (int press = 0; press < position; ++press)
        ::PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    RECT area{};
    ::GetWindowRect(target, &area);
    ::SendMessageW(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(target), MAKELPARAM(area.left + 2, area.top + 2));
}

// A key pressed in `target` with Ctrl held, as the keyboard state says, offered to the message loop's filter
// `translate` (a window's PreTranslateMessage): true when the filter took it as a shortcut.
template <typename Translate>
bool PressWithCtrl(HWND target, WPARAM key, Translate translate) {
    MSG keyDown{target, WM_KEYDOWN, key, 0, 0, {}};
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const bool handled = translate(keyDown);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    return handled;
}

// A menu's items as shown, "-" for a separator, each marked "[x] " when checked and "[ ] " when not.
inline std::vector<std::wstring> MarkedMenuItems(HMENU menu) {
    std::vector<std::wstring> items;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        const std::wstring text = MenuItemText(menu, position);
        const bool checked = (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
        items.push_back(text.empty() ? L"-" : (checked ? L"[x] " : L"[ ] ") + text);
    }
    return items;
}

// While it lives, records the items of each popup menu that opens on this thread, read from inside the menu's own
// loop (the menu is gone once the loop returns). One at a time.
class PopupMenuWatch {
public:
    PopupMenuWatch() : hook_(::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId())) {
        current_ = this;
    }
    PopupMenuWatch(const PopupMenuWatch&) = delete;
    PopupMenuWatch& operator=(const PopupMenuWatch&) = delete;
    ~PopupMenuWatch() {
        ::UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }

    // The items of the last menu opened.
    const std::vector<std::wstring>& LastShown() const { return lastShown_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && message->message == WM_INITMENUPOPUP && current_ != nullptr)
            current_->lastShown_ = MarkedMenuItems(reinterpret_cast<HMENU>(message->wParam));
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline PopupMenuWatch* current_ = nullptr;
    HHOOK hook_;
    std::vector<std::wstring> lastShown_;
};

}  // namespace quillon::wine_test
