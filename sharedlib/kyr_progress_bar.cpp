/*
 * Paints a progress bar window without flicker. Setters store into values_ or the style, font and
 * colour fields, and Repaint then draws straight to the window; WM_PAINT goes through the same
 * Paint. PlanKyrProgressBar turns the stored values and the client size into rectangles and text,
 * and Paint carries that plan out on an off-screen canvas, copied to the target at the end. Before
 * Create there is no window, so the setters just store and the first painting picks the values up.
 */
#include "sharedlib/kyr_progress_bar.h"

#include <climits>
#include <cstdlib>

#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "uikit/coloured_fill.h"
#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::sharedlib {
namespace {

// Serves twice: as both sides of a bar created without a size of its own, and as the initial
// smoothWidth.
constexpr int kDefaultSize = 100;

// DrawEdge takes the edge and the BF_ flags as separate arguments; the soft styles differ from the
// plain ones in the flags alone.
struct EdgeFlags {
    UINT edge;
    UINT extra;
};

EdgeFlags EdgeOf(TNewDrawEdgeStyle style) {
    switch (style) {
        case TNewDrawEdgeStyle::deRaised:
            return {EDGE_RAISED, 0};
        case TNewDrawEdgeStyle::deSunken:
            return {EDGE_SUNKEN, 0};
        case TNewDrawEdgeStyle::deSoftRaised:
            return {EDGE_RAISED, BF_SOFT};
        case TNewDrawEdgeStyle::deSoftSunken:
            return {EDGE_SUNKEN, BF_SOFT};
        case TNewDrawEdgeStyle::deThinRaised:
            return {BDR_RAISEDINNER, 0};
        case TNewDrawEdgeStyle::deThinSunken:
            return {BDR_SUNKENOUTER, 0};
    }
    // Reached by a value outside the enumeration, for instance one cast from an integer; it is
    // drawn like deSunken.
    return {EDGE_SUNKEN, 0};
}

void DrawEdgeStyle(HDC dc, RECT rect, TNewDrawEdgeStyle style) {
    const EdgeFlags flags = EdgeOf(style);
    ::DrawEdge(dc, &rect, flags.edge, BF_RECT | flags.extra);
}

}  // namespace

TKyrProgressBar::TKyrProgressBar() : fontColour_(::GetSysColor(COLOR_HIGHLIGHTTEXT)) {
    values_.backgroundColour = ::GetSysColor(COLOR_BTNFACE);
    values_.progressColour = ::GetSysColor(COLOR_HIGHLIGHT);
    values_.smoothWidth = kDefaultSize;
}

bool TKyrProgressBar::Create(HWND parent, int id, const RECT& bounds) {
    RegisterWindowClass(kClassName, 0, nullptr);
    return Window::Create(uikit::ChildWindowCreation(kClassName, parent, id, bounds, SIZE{kDefaultSize, kDefaultSize}));
}

void TKyrProgressBar::SetBackGroundColor(COLORREF colour) {
    SetIfChanged(values_.backgroundColour, static_cast<Rgb>(colour));
}

void TKyrProgressBar::SetProgressColor(COLORREF colour) {
    SetIfChanged(values_.progressColour, static_cast<Rgb>(colour));
}

void TKyrProgressBar::SetBorderWidth(int width) {
    SetIfChanged(values_.borderWidth, width);
}

void TKyrProgressBar::SetMaxValue(int value) {
    // -250 is stored as 250. The absolute value of INT_MIN does not fit an int, so the largest int
    // stands in for it.
    values_.maxValue = value == INT_MIN ? INT_MAX : std::abs(value);
    Repaint();
    // Repaint leaves an update region in place; UpdateWindow sends the WM_PAINT waiting for it at
    // once.
    if (Handle() != nullptr)
        ::UpdateWindow(Handle());
}

void TKyrProgressBar::SetProgressStart(int value) {
    SetIfChanged(values_.progressStart, value);
}

void TKyrProgressBar::SetProgressEnd(int value) {
    SetIfChanged(values_.progressEnd, value);
}

void TKyrProgressBar::SetStyle(TNewDrawEdgeStyle style) {
    SetIfChanged(style_, style);
}

void TKyrProgressBar::SetNoExtBorder(bool noBorder) {
    noExtBorder_ = noBorder;
    Repaint();
}

void TKyrProgressBar::SetShowInternalBorder(bool show) {
    SetIfChanged(values_.showInternalBorder, show);
}

void TKyrProgressBar::SetInternalBorder(TNewDrawEdgeStyle style) {
    SetIfChanged(internalBorder_, style);
}

void TKyrProgressBar::SetSmooth(bool smooth) {
    SetIfChanged(values_.smooth, smooth);
}

void TKyrProgressBar::SetSmoothWidth(int width) {
    SetIfChanged(values_.smoothWidth, width);
}

void TKyrProgressBar::SetSpaceWidth(int width) {
    SetIfChanged(values_.spaceWidth, width);
}

void TKyrProgressBar::SetSmoothLeft(int width) {
    values_.smoothLeft = width;
    Repaint();
}

void TKyrProgressBar::SetSmoothRight(int width) {
    values_.smoothRight = width;
    Repaint();
}

void TKyrProgressBar::SetShowText(bool show) {
    SetIfChanged(values_.showText, show);
}

void TKyrProgressBar::SetTextFormat(const std::string& format) {
    SetIfChanged(values_.textFormat, format);
}

void TKyrProgressBar::SetFont(HFONT font) {
    // The handle is kept as given, so the font must stay valid until it is replaced or the bar has
    // painted for the last time.
    font_ = font;
    Repaint();
}

void TKyrProgressBar::SetFontColor(COLORREF colour) {
    fontColour_ = colour;
    Repaint();
}

void TKyrProgressBar::Repaint() {
    if (Handle() == nullptr)
        return;
    const uikit::WindowDC dc(Handle());
    Paint(dc.get());
}

void TKyrProgressBar::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const KyrProgressPlan plan = PlanKyrProgressBar(values_, client.right, client.bottom);
    // The limited end is written back so that ProgressEnd() and the comparison in SetIfChanged see
    // the value drawn. The field is set directly, as the setter would start another painting from
    // within this one.
    if (plan.clampedProgressEnd)
        values_.progressEnd = *plan.clampedProgressEnd;

    uikit::OffscreenCanvas canvas(target, client.right, client.bottom);
    const HDC dc = canvas.dc();
    for (const ColouredRect& fill : plan.fills)
        uikit::FillColoured(dc, fill);
    if (plan.internalBorder)
        DrawEdgeStyle(dc, uikit::ToRect(*plan.internalBorder), internalBorder_);
    for (const ColouredRect& band : plan.gradientBands)
        uikit::FillColoured(dc, band);
    // Text goes over the fills and gradient bands. Without a font set, the stock GUI font is used;
    // it belongs to the system and is not deleted.
    if (plan.text) {
        const HFONT font = font_ != nullptr ? font_ : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
        const uikit::ScopedSelectObject selection(dc, font);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, fontColour_);
        std::wstring text = platform::Widen(*plan.text);
        ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &client,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Drawn last so that no fill or text covers the outer edge.
    if (!noExtBorder_)
        DrawEdgeStyle(dc, client, style_);
    canvas.CopyToTarget();
}

bool TKyrProgressBar::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased: Paint replaces the whole client area in one copy,
            // and erasing first would flicker.
            result = 1;
            return true;
        case WM_PAINT: {
            // The paint scope validates the update region; without that, Windows would keep
            // sending WM_PAINT.
            const uikit::PaintScope paint(Handle());
            Paint(paint.get());
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quillon::sharedlib
