/*
 * Draws a header band for a window: a bold title, an optional subtitle, an optional icon at the
 * right and an optional gradient strip along the bottom. The setters store a value and invalidate
 * the control, and the drawing happens later, when OnMessage receives WM_PAINT and calls Paint.
 * The title is the exception in storage: it is the window's own text, so it travels through
 * WM_SETTEXT. The normal font is borrowed from whoever sets it, while the bold one is derived from
 * it and owned here.
 */
#include "uikit/kyr_wizard.h"

#include "core/ui/gradient_bands.h"
#include "uikit/coloured_fill.h"
#include "uikit/fonts.h"
#include "uikit/gdi_scope.h"

namespace quillon::uikit {
namespace {

constexpr int kIconSize = 32;
constexpr int kMargin = 16;
constexpr int kTitleTop = 10;
constexpr int kSubtitleIndent = 8;

}  // namespace

// Icon resource 1 of the program, or the system's stock icon when there is none. LoadIcon returns
// shared icons, so callers must not destroy the result.
HICON ProgramIcon() {
    const HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    return icon != nullptr ? icon : ::LoadIconW(nullptr, IDI_APPLICATION);
}

bool TKyrWizard::RegisterControlClass() {
    // The header paints every pixel itself: no class background to flicker through.
    return RegisterWindowClass(kKyrWizardClass.name, CS_HREDRAW | CS_VREDRAW, nullptr);
}

bool TKyrWizard::Create(HWND parent, int id, int height) {
    if (!RegisterControlClass())
        return false;
    RECT client{};
    ::GetClientRect(parent, &client);
    // The width is the parent's client width at this moment; nothing here follows a later resize
    // of the parent.
    WindowCreation creation = ChildWindowCreation(kKyrWizardClass.name, parent, id, {0, 0, client.right, height}, {});
    if (!Window::Create(creation))
        return false;
    SetFont(reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0)));
    return true;
}

void TKyrWizard::SetGradient(bool gradient) {
    gradient_ = gradient;
    Repaint();
}

void TKyrWizard::SetGradientStart(COLORREF colour) {
    gradientStart_ = colour;
    Repaint();
}

void TKyrWizard::SetGradientEnd(COLORREF colour) {
    gradientEnd_ = colour;
    Repaint();
}

void TKyrWizard::SetGraduientHeight(int height) {
    graduientHeight_ = height;
    Repaint();
}

// Needs the window to exist, unlike the setters that only store a field. The repaint comes from
// the WM_SETTEXT case in OnMessage.
void TKyrWizard::SetTitle(const std::wstring& title) {
    ::SetWindowTextW(Handle(), title.c_str());
}

void TKyrWizard::SetSubtitle(const std::wstring& subtitle) {
    subtitle_ = subtitle;
    Repaint();
}

// The handle is kept as given and drawn at each paint, so the icon must stay valid while it is
// set.
void TKyrWizard::SetIcon(HICON icon) {
    icon_ = icon;
    Repaint();
}

void TKyrWizard::Repaint() {
    // Before Create there is no window, so a setter called early just stores its value. FALSE
    // skips the erase, since Paint covers the whole client area.
    if (Handle() != nullptr)
        ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TKyrWizard::SetFont(HFONT font) {
    // The font must outlive its use here, as no copy is made. If the bold version cannot be made,
    // boldFont_ is empty and the title falls back to this font.
    font_ = font;
    boldFont_ = WithWeight(font, FW_BOLD);
}

// Layers go from back to front: white ground, gradient, icon and texts, then the etched edge,
// which would be painted over if it came earlier.
void TKyrWizard::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (gradient_) {
        // The strip fills the bottom graduientHeight_ pixels: in a client area 60 high with a
        // strip of 4, it runs from 56 to 60.
        for (const ui::ColouredRect& band : ui::GradientBands(0, client.right, client.bottom - graduientHeight_,
                                                              client.bottom, gradientStart_, gradientEnd_))
            FillColoured(dc, band);
    }
    PaintTexts(dc, client);
    ::DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
}

void TKyrWizard::PaintTexts(HDC dc, const RECT& client) const {
    int textRight = client.right - kMargin;
    if (icon_ != nullptr) {
        // In a 400 by 60 client area with a gradient strip of 4, the icon lands at x = 400 - 16 -
        // 32 = 352 and y = (60 - 4 - 32) / 2 = 12, and the texts must end at 352 - 8 = 344.
        const int iconLeft = client.right - kMargin - kIconSize;
        const int iconTop = (client.bottom - (gradient_ ? graduientHeight_ : 0) - kIconSize) / 2;
        ::DrawIconEx(dc, iconLeft, iconTop, icon_, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
        textRight = iconLeft - kMargin / 2;
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring title = WindowText(Handle());
    const int textBottom = client.bottom - (gradient_ ? graduientHeight_ : 0);
    // A title alone is centred in the height above the strip; with a subtitle it starts at
    // kTitleTop instead.
    if (subtitle_.empty()) {
        const ScopedSelectObject bold(dc, boldFont_ ? boldFont_.get() : font_);
        RECT area{kMargin, 0, textRight, textBottom};
        ::DrawTextW(dc, title.c_str(), -1, &area, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        return;
    }
    int titleBottom = kTitleTop;
    {
        const ScopedSelectObject bold(dc, boldFont_ ? boldFont_.get() : font_);
        RECT area{kMargin, kTitleTop, textRight, textBottom};
        // Drawn from the top, DrawText answers the height it took.
        titleBottom +=
            ::DrawTextW(dc, title.c_str(), -1, &area, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    const ScopedSelectObject normal(
        dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_) : ::GetStockObject(DEFAULT_GUI_FONT));
    // A title 16 pixels high ends at 10 + 16 = 26, so the subtitle starts at 28, indented to 16 +
    // 8 = 24, and wraps down to the strip.
    RECT area{kMargin + kSubtitleIndent, titleBottom + 2, textRight, textBottom};
    ::DrawTextW(dc, subtitle_.c_str(), -1, &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// True means the message is answered and result holds the reply; false leaves it to the caller.
bool TKyrWizard::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT: {
            const PaintScope paint(Handle());
            Paint(paint.get());
            result = 0;
            return true;
        }
        case WM_PRINTCLIENT:
            // The sender supplies the device context in wParam, so BeginPaint and EndPaint have no
            // part here.
            Paint(reinterpret_cast<HDC>(wParam));
            result = 0;
            return true;
        case WM_ERASEBKGND:
            // Nonzero reports the background as erased, which avoids a flash before Paint fills
            // it.
            result = 1;
            return true;
        case WM_SETFONT:
            SetFont(reinterpret_cast<HFONT>(wParam));
            if (LOWORD(lParam) != 0)
                Repaint();
            result = 0;
            return true;
        case WM_SETTEXT:
            // The default procedure stores the new text first; the later paint reads it back
            // through WindowText.
            result = ::DefWindowProcW(Handle(), message, wParam, lParam);
            Repaint();
            return true;
        case WM_GETFONT:
            // Without this answer, code that asks a window for its font, such as
            // WindowFontWithWeight, would not get the one set here.
            result = reinterpret_cast<LRESULT>(font_);
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::uikit
