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

// Runs `action` once on the visible dialog captioned `caption`, from a timer that ticks inside the modal loop.
// A dialog that never shows up, or stays open, fails the test instead of hanging it.
class ModalDriver : private uikit::Window {
public:
    ModalDriver(std::wstring caption, std::function<void(HWND dialog)> action)
        : caption_(std::move(caption)), action_(std::move(action)) {
        Window::RegisterWindowClass(kClassName);
        uikit::WindowCreation creation;
        creation.className = kClassName;
        creation.style = 0;
        creation.parent = HWND_MESSAGE;
        if (!Create(creation)) {
            ADD_FAILURE() << "driver window not created";
            return;
        }
        ::SetTimer(Handle(), kTimerId, kTickMilliseconds, nullptr);
    }
    ~ModalDriver() override {
        if (Handle() != nullptr)
            ::KillTimer(Handle(), kTimerId);
    }
    bool Acted() const { return acted_; }

private:
    static constexpr wchar_t kClassName[] = L"QuillonRunWindowsModalDriver";
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTickMilliseconds = 40;
    static constexpr int kTicksAllowed = 250;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kTimerId)
            return false;
        result = 0;
        const HWND dialog = ::FindWindowW(L"#32770", caption_.c_str());
        const bool open = dialog != nullptr && ::IsWindowVisible(dialog);
        if (++ticks_ > kTicksAllowed) {
            ::KillTimer(Handle(), kTimerId);
            if (open || !acted_)
                ADD_FAILURE() << (acted_ ? "the dialog stayed open" : "the dialog never opened");
            if (open)
                ::EndDialog(dialog, IDABORT);
            return true;
        }
        if (open && !acted_) {
            acted_ = true;
            action_(dialog);
        }
        return true;
    }

    std::wstring caption_;
    std::function<void(HWND)> action_;
    bool acted_ = false;
    int ticks_ = 0;
};

}  // namespace quillon::run_windows_test
