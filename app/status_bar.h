#pragma once
// The main window's status bar: panel 0 for hints and messages, panel 1 for the caret position. Panel 0 takes the
// window's width minus the fixed width left to panel 1.

#include <windows.h>

#include <string>

namespace quillon::app {

class StatusBar {
public:
    static constexpr int kHintPanel = 0;
    static constexpr int kCaretPanel = 1;
    static constexpr int kCaretPanelWidth = 75;

    bool Create(HWND parent);
    HWND Handle() const { return handle_; }

    void SetText(int panel, const std::wstring& text);
    std::wstring Text(int panel) const;
    // Follows the parent's new client width; returns the bar's height.
    int Resize(int parentWidth);

private:
    HWND handle_ = nullptr;  // a child, destroyed with its parent
};

}  // namespace quillon::app
