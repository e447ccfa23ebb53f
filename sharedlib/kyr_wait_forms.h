#pragma once
// The two windows a caller shows while it works without handing control to the user: TWaitForm, one line of
// text in a frameless box, and TProgressWaitForm, caption, icon, description and a TKyrProgressBar. Both are
// always on top, shown without a modal loop, painted at once, and released later: Close hides the window and
// leaves its destruction to the next turn of the caller's message loop.

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "sharedlib/kyr_progress_bar.h"
#include "uikit/window.h"

namespace quillon::sharedlib {

class TWaitForm : public uikit::Window {
public:
    static constexpr const wchar_t* kClassName = L"KyrWaitForm";
    static constexpr int kClientHeight = 48;
    static constexpr int kTextMargin = 60;

    // Shows `text` in a box as wide as the text plus 60 pixels, centred on the screen.
    bool Show(HWND owner, const std::wstring& text);
    void Close();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Paint(HDC target) const;

    platform::FontHandle font_;
    std::wstring text_;
};

class TProgressWaitForm : public uikit::Window {
public:
    static constexpr const wchar_t* kClassName = L"KyrProgressWaitForm";

    bool Show(HWND owner, const std::wstring& caption, const std::wstring& description, HICON icon);
    void SetProgress(int progressStart, int progressEnd, int maxValue);
    void Close();

    TKyrProgressBar& KyrProgressBar() { return KyrProgressBar_; }

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnClose() override { return true; }

private:
    void Paint(HDC target) const;

    platform::FontHandle font_;
    platform::FontHandle barFont_;
    HICON icon_ = nullptr;
    TKyrProgressBar KyrProgressBar_;
};

}  // namespace quillon::sharedlib
