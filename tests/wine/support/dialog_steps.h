#pragma once
// Drives the modal dialogs of this thread from inside their modal loops: a timer runs one step per tick on the
// open dialog. A dialog still open when the time allowed is over fails the test and is ended, instead of hanging it.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "uikit/window.h"

namespace quillon::wine_test {

inline BOOL CALLBACK KeepOpenDialog(HWND window, LPARAM result) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
        return TRUE;
    *reinterpret_cast<HWND*>(result) = window;
    return FALSE;
}

// The visible, enabled dialog of this thread: the one a user would be looking at.
inline HWND FindOpenDialog() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &KeepOpenDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

class DialogSteps : private uikit::Window {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit DialogSteps(std::vector<Step> steps) : steps_(std::move(steps)) {
        RegisterWindowClass(kClassName);
        uikit::WindowCreation creation;
        creation.className = kClassName;
        creation.style = 0;
        creation.parent = HWND_MESSAGE;
        if (!Create(creation)) {
            ADD_FAILURE() << "dialog driver window not created";
            return;
        }
        ::SetTimer(Handle(), kTimerId, kTickMilliseconds, nullptr);
    }
    ~DialogSteps() override {
        if (Handle() != nullptr)
            ::KillTimer(Handle(), kTimerId);
    }

    std::size_t StepsRun() const { return next_; }

private:
    static constexpr wchar_t kClassName[] = L"QuillonTestDialogSteps";
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kTickMilliseconds = 40;
    static constexpr int kTicksAllowed = 250;

    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kTimerId)
            return false;
        result = 0;
        const HWND dialog = FindOpenDialog();
        if (--ticksLeft_ <= 0) {
            ::KillTimer(Handle(), kTimerId);
            ADD_FAILURE() << "dialog still open after " << next_ << " of " << steps_.size() << " steps";
            if (dialog != nullptr)
                ::EndDialog(dialog, IDABORT);
            return true;
        }
        if (dialog != nullptr && next_ < steps_.size())
            steps_[next_++](dialog);
        return true;
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int ticksLeft_ = kTicksAllowed;
};

}  // namespace quillon::wine_test
