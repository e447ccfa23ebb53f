/*
 * Parses link markup, wraps it into placed fragments, paints them and turns mouse input into link
 * clicks. A change of text, font or width goes through Relayout, which refreshes the stored layout
 * that both painting and hit testing read; colour and underline changes only repaint. Link numbers
 * index the parsed markup, and -1 means no link in the hot and pressed state. A click needs a
 * press and a release on the same link, with the mouse captured in between.
 */
#include "uikit/link_label.h"

#include <windowsx.h>

#include <utility>

#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::uikit {
namespace {

// On Windows wchar_t and char16_t are both 16 bits wide, so the view is reinterpreted without
// copying. The result lives only as long as the source text.
std::u16string_view AsU16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring_view AsWide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

// One bit for each attribute: bold with underline is 1 + 4 = 5. Index 0 is the regular font, and
// the largest, 7, fits the eight slots of the font cache.
int StyleIndex(ui::TextStyle style) {
    return (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.underline ? 4 : 0);
}

// A device context for measuring text without a window.
class MeasuringDC {
public:
    MeasuringDC() : dc_(::CreateCompatibleDC(nullptr)) {}
    MeasuringDC(const MeasuringDC&) = delete;
    MeasuringDC& operator=(const MeasuringDC&) = delete;
    ~MeasuringDC() { ::DeleteDC(dc_); }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace

bool LinkLabel::Create(HWND parent, int id, const RECT& bounds) {
    RegisterWindowClass(kClassName, CS_DBLCLKS, nullptr);
    WindowCreation creation = ChildWindowCreation(kClassName, parent, id, bounds, SIZE{0, 0});
    creation.style |= WS_CLIPSIBLINGS;
    if (!Window::Create(creation))
        return false;
    // A font set before creation is kept; only a label without one takes its parent's.
    if (font_ == nullptr)
        SetFont(reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0)));
    return true;
}

void LinkLabel::SetMarkup(std::wstring_view markup) {
    markup_ = ui::ParseLinkMarkup(AsU16(markup));
    // The old link numbers belong to the old text, so hot and pressed are dropped before the new
    // layout is made.
    hotLink_ = -1;
    pressedLink_ = -1;
    Relayout();
}

void LinkLabel::SetFont(HFONT font) {
    font_ = font != nullptr ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    // The cached variants were derived from the former font. They are released here and made again
    // by FontFor when a style next needs them.
    for (auto& variant : fonts_)
        variant.reset();
    Relayout();
}

void LinkLabel::SetColours(const LinkLabelColours& colours) {
    colours_ = colours;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void LinkLabel::SetOpaque(bool opaque) {
    opaque_ = opaque;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void LinkLabel::SetAutoHeight(bool autoHeight) {
    autoHeight_ = autoHeight;
    Relayout();
}

void LinkLabel::SetUnderlineLinks(bool underline) {
    // The layout is measured without the link underline, which Paint adds, so a repaint is enough.
    underlineLinks_ = underline;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void LinkLabel::SetHotTracking(bool hotTracking) {
    hotTracking_ = hotTracking;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

HFONT LinkLabel::FontFor(ui::TextStyle style) const {
    const HFONT base = font_ != nullptr ? font_ : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    const int index = StyleIndex(style);
    if (index == 0)
        return base;
    // The variant is made by copying the base font's description and changing only what the style
    // asks for, so a base font that is already italic stays italic. A failed creation leaves the
    // slot empty: this call returns the base font, and the next one tries again.
    if (!fonts_[index]) {
        LOGFONTW description{};
        ::GetObjectW(base, sizeof(description), &description);
        if (style.bold)
            description.lfWeight = FW_BOLD;
        description.lfItalic = style.italic ? TRUE : description.lfItalic;
        description.lfUnderline = style.underline ? TRUE : description.lfUnderline;
        fonts_[index].reset(::CreateFontIndirectW(&description));
    }
    return fonts_[index] ? fonts_[index].get() : base;
}

// The regular font's height serves for every line, whatever its styles. Painting, hit testing and
// the automatic height all multiply by this value and so agree on where a line begins.
int LinkLabel::LineHeight() const {
    MeasuringDC dc;
    ScopedSelectObject selection(dc.get(), FontFor({}));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    return metrics.tmHeight;
}

ui::MarkupLayout LinkLabel::Layout(int width) const {
    MeasuringDC dc;
    // The measuring callback leaves the last fragment's font selected. The original object is put
    // back at the end, so that no font is still selected when the device context is deleted.
    const HGDIOBJ original = ::SelectObject(dc.get(), FontFor({}));
    const ui::TextWidthFunction measure = [&](std::u16string_view text, const ui::TextStyle& style) {
        ::SelectObject(dc.get(), FontFor(style));
        SIZE size{};
        ::GetTextExtentPoint32W(dc.get(), AsWide(text).data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    ui::MarkupLayout layout = ui::LayoutMarkup(markup_, width, measure);
    ::SelectObject(dc.get(), original);
    return layout;
}

int LinkLabel::HeightForWidth(int width) const {
    return Layout(width).lineCount * LineHeight();
}

void LinkLabel::Relayout() {
    // Setters may run before the window exists; there is no width to wrap at yet, so the layout
    // waits.
    if (Handle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Stored before the resize below, which can lead back into OnSize: the width is then unchanged
    // and the recursion stops there.
    layoutWidth_ = client.right;
    layout_ = Layout(layoutWidth_);
    if (autoHeight_) {
        // Three lines of 16 pixels give a height of 48. The window is resized only when its height
        // differs.
        const int height = layout_.lineCount * LineHeight();
        if (height != client.bottom)
            ::SetWindowPos(Handle(), nullptr, 0, 0, client.right, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

bool LinkLabel::OnSize(int width, int) {
    // Wrapping depends on the width alone, so a change of height needs no new layout.
    if (width != layoutWidth_)
        Relayout();
    return true;
}

// The order sets the precedence: a pressed link shows the clicked colour even while it is also the
// hot one. Plain text has a negative link number.
COLORREF LinkLabel::ColourOfLink(int link) const {
    if (link < 0)
        return colours_.text;
    if (link == pressedLink_)
        return colours_.linkClicked;
    if (hotTracking_ && link == hotLink_)
        return colours_.linkHot;
    return colours_.link;
}

void LinkLabel::FillBackground(HDC dc, const RECT& client) const {
    if (opaque_) {
        const platform::BrushHandle brush(::CreateSolidBrush(colours_.background));
        ::FillRect(dc, &client, brush.get());
        return;
    }
    // The parent's brush, aligned as it is on the parent, so that patterned backgrounds line up.
    const HWND parent = ::GetParent(Handle());
    // WM_CTLCOLORSTATIC is sent to the parent as a static control would send it, so the parent can
    // choose the brush. The brush remains the parent's and is not deleted here.
    auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Handle())));
    if (brush == nullptr)
        brush = ::GetSysColorBrush(COLOR_BTNFACE);
    // For a label at (10, 20) in its parent the brush origin becomes (-10, -20), which is the
    // parent's own corner seen from the label.
    POINT origin{0, 0};
    ::MapWindowPoints(Handle(), parent, &origin, 1);
    ::SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
    ::FillRect(dc, &client, brush);
}

void LinkLabel::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    OffscreenCanvas canvas(target, client.right, client.bottom);
    const HDC dc = canvas.dc();
    FillBackground(dc, client);
    ::SetBkMode(dc, TRANSPARENT);
    const int lineHeight = LineHeight();
    // Kept so that no font of the label is still selected in the canvas when it is destroyed.
    const HGDIOBJ original = ::SelectObject(dc, FontFor({}));
    for (const ui::PlacedFragment& fragment : layout_.fragments) {
        ui::TextStyle style = fragment.style;
        if (fragment.link >= 0 && underlineLinks_)
            style.underline = true;
        ::SelectObject(dc, FontFor(style));
        ::SetTextColor(dc, ColourOfLink(fragment.link));
        const std::wstring_view text = AsWide(fragment.text);
        ::ExtTextOutW(dc, fragment.x, fragment.line * lineHeight, 0, nullptr, text.data(),
                      static_cast<UINT>(text.size()), nullptr);
    }
    ::SelectObject(dc, original);
    canvas.CopyToTarget();
}

int LinkLabel::LinkAtPoint(int x, int y) const {
    return ui::LinkAt(layout_, LineHeight(), x, y);
}

void LinkLabel::SetHotLink(int link) {
    if (link == hotLink_)
        return;
    hotLink_ = link;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void LinkLabel::OnButtonUp(int x, int y) {
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // that handler cancels a press still recorded. The local copy keeps the number for the test
    // below.
    const int pressed = std::exchange(pressedLink_, -1);
    if (::GetCapture() == Handle())
        ::ReleaseCapture();
    ::InvalidateRect(Handle(), nullptr, FALSE);
    // Releasing the button away from the pressed link, even on another link, is not a click.
    if (pressed < 0 || LinkAtPoint(x, y) != pressed || !onLinkClick_)
        return;
    const std::u16string_view text = markup_.linkTexts[static_cast<std::size_t>(pressed)];
    // The handler may open windows or even destroy this label: it gets copies.
    const LinkClickHandler handler = onLinkClick_;
    // No member is read after this call, since the label may be gone by then.
    handler(pressed, std::wstring(AsWide(text)));
}

bool LinkLabel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_CREATE:
            return false;
        case WM_SETFONT:
            SetFont(reinterpret_cast<HFONT>(wParam));
            result = 0;
            return true;
        case WM_GETFONT:
            result = reinterpret_cast<LRESULT>(font_);
            return true;
        case WM_ERASEBKGND:
            // Claims the erasing as done: Paint fills the whole client area itself, and a separate
            // erase would flicker.
            result = 1;
            return true;
        case WM_PAINT: {
            const PaintScope paint(Handle());
            Paint(paint.get());
            result = 0;
            return true;
        }
        case WM_MOUSEMOVE: {
            // TrackMouseEvent reports a single leave and then ends. The flag avoids asking again
            // on each move and is cleared by WM_MOUSELEAVE, so that the next entry asks anew.
            if (!trackingLeave_) {
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, Handle(), 0};
                trackingLeave_ = ::TrackMouseEvent(&track) != FALSE;
            }
            SetHotLink(LinkAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
            result = 0;
            return true;
        }
        case WM_MOUSELEAVE:
            trackingLeave_ = false;
            SetHotLink(-1);
            result = 0;
            return true;
        case WM_LBUTTONDOWN:
        // With CS_DBLCLKS the second of two quick presses arrives as a double click. It is handled
        // as a press, so that quick clicks are all counted.
        case WM_LBUTTONDBLCLK:
            pressedLink_ = LinkAtPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            // The capture brings the button's release here even when it happens outside the label.
            if (pressedLink_ >= 0) {
                ::SetCapture(Handle());
                ::InvalidateRect(Handle(), nullptr, FALSE);
            }
            result = 0;
            return true;
        case WM_LBUTTONUP:
            OnButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            result = 0;
            return true;
        // Another window taking the capture means the release may never arrive, so the press is
        // cancelled.
        case WM_CAPTURECHANGED:
            if (pressedLink_ >= 0) {
                pressedLink_ = -1;
                ::InvalidateRect(Handle(), nullptr, FALSE);
            }
            return false;
        // The message carries a hit-test code but no position, so the cursor is looked up and
        // converted to client coordinates. Away from links, false leaves the cursor to the default
        // handling.
        case WM_SETCURSOR: {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(Handle(), &cursor);
            if (LOWORD(lParam) == HTCLIENT && LinkAtPoint(cursor.x, cursor.y) >= 0) {
                ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
                result = TRUE;
                return true;
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace quillon::uikit
