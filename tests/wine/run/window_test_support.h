#pragma once
// Helpers of the run windows' tests: an owner window, the texts of controls, and a driver that acts on a modal
// dialog from inside its modal loop.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "uikit/layout.h"
#include "uikit/window.h"

namespace quillon::run_windows_test {

// A plain visible top-level window to own the windows under test.
class OwnerWindow {
public:
    OwnerWindow()
        : hwnd_(::CreateWindowExW(0,
                                  L"STATIC",
                                  L"Propri\u00E9taire",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  10,
                                  10,
                                  300,
                                  200,
                                  nullptr,
                                  nullptr,
                                  ::GetModuleHandleW(nullptr),
                                  nullptr)) {}
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;
    ~OwnerWindow() {
        if (hwnd_ != nullptr)
            ::DestroyWindow(hwnd_);
    }
    HWND Handle() const { return hwnd_; }

private:
    HWND hwnd_;
};

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline SIZE ClientSize(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Whether the control's one-line text fits its width in its own font; a radio button's or check box's mark and
// its gap are counted, as is a push button's edge.
inline bool TextFits(HWND control) {
    RECT bounds{};
    ::GetClientRect(control, &bounds);
    int needed = uikit::MeasureCaptionWidth(control, TextOf(control));
    wchar_t className[16] = {};
    ::GetClassNameW(control, className, 16);
    if (std::wstring(className) == L"Button") {
        const auto type = ::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
        const bool mark =
            type == BS_AUTORADIOBUTTON || type == BS_RADIOBUTTON || type == BS_AUTOCHECKBOX || type == BS_CHECKBOX;
        needed += mark ? ::GetSystemMetrics(SM_CXMENUCHECK) + 6 : 8;
    }
    return needed <= bounds.right;
}

// Whether the window's frame is centred on the screen, to the pixel that integer halving loses.
inline bool CentredOnScreen(HWND window) {
    RECT frame{};
    ::GetWindowRect(window, &frame);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int dx = (frame.left - work.left) - (work.right - frame.right);
    const int dy = (frame.top - work.top) - (work.bottom - frame.bottom);
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

inline void PumpPending(HWND dialog) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog != nullptr && ::IsDialogMessageW(dialog, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// A step of wine_test::DialogSteps that checks the open dialog is the one captioned `caption` before acting on it.
inline std::function<void(HWND)> OnDialogCaptioned(std::wstring caption, std::function<void(HWND)> action) {
    return [caption = std::move(caption), action = std::move(action)](HWND dialog) {
        EXPECT_EQ(TextOf(dialog), caption) << "another dialog is open";
        action(dialog);
    };
}

}  // namespace quillon::run_windows_test
