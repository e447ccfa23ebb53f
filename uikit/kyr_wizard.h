#pragma once
// TKyrWizard: the white header band across the top of a dialog, with a thin colour strip at its bottom and an etched
// edge. The dialog's bold title (the window text), an optional subtitle and an optional picture are drawn by the
// header itself, so that no sibling control has to be layered over it.

#include <windows.h>

#include <string>

#include "platform/unique_handle.h"
#include "uikit/dialog_layout.h"
#include "uikit/window.h"

namespace quillon::uikit {

class TKyrWizard : public Window {
public:
    static constexpr int kDefaultHeight = 57;
    static constexpr COLORREF kDefaultGradientStart = RGB(0x33, 0x66, 0xCC);
    static constexpr COLORREF kDefaultGradientEnd = RGB(0xFF, 0xFF, 0xFF);
    static constexpr int kDefaultGradientHeight = 5;

    // For a dialog's row of this class (kKyrWizardClass), which takes the dialog's font; Create registers it as well.
    static bool RegisterControlClass();
    // Across the whole width of `parent`'s client area, at its top, in the parent's font.
    bool Create(HWND parent, int id, int height = kDefaultHeight);

    bool Gradient() const { return gradient_; }
    void SetGradient(bool gradient);
    COLORREF GradientStart() const { return gradientStart_; }
    void SetGradientStart(COLORREF colour);
    COLORREF GradientEnd() const { return gradientEnd_; }
    void SetGradientEnd(COLORREF colour);
    int GraduientHeight() const { return graduientHeight_; }
    void SetGraduientHeight(int height);

    // The bold title is the window text.
    void SetTitle(const std::wstring& title);
    const std::wstring& Subtitle() const { return subtitle_; }
    void SetSubtitle(const std::wstring& subtitle);
    // Drawn 32 x 32 at the right; not owned (icons from LoadIcon are shared). Null for none.
    HICON Icon() const { return icon_; }
    void SetIcon(HICON icon);

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void Repaint();
    void SetFont(HFONT font);
    void Paint(HDC dc) const;
    void PaintTexts(HDC dc, const RECT& client) const;

    bool gradient_ = false;
    COLORREF gradientStart_ = kDefaultGradientStart;
    COLORREF gradientEnd_ = kDefaultGradientEnd;
    int graduientHeight_ = kDefaultGradientHeight;
    std::wstring subtitle_;
    HICON icon_ = nullptr;
    HFONT font_ = nullptr;  // the dialog's, not owned
    platform::FontHandle boldFont_;
};

inline constexpr ControlClass kKyrWizardClass{0, L"QuillonKyrWizard", &TKyrWizard::RegisterControlClass};

// The program's own icon (resource 1), or the system's application icon when the program has none.
HICON ProgramIcon();

}  // namespace quillon::uikit
