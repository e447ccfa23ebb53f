#pragma once
// The window shown while start-up creates everything else: borderless, centred, the product picture with a credit
// line along its bottom edge. Drawn in code, so it needs no picture file.

#include "uikit/window.h"

namespace quillon::app {

class SplashWindow : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"TQuillonSplash";
    static constexpr int kClientWidth = 395;
    static constexpr int kClientHeight = 248;

    // Creates, shows and paints the window at once, before the message loop runs.
    bool Show();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Paint(HDC dc) const;
};

}  // namespace quillon::app
