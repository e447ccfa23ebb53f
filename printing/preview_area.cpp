/*
 * Shows one laid-out page at a time, scaled, scrolled and driven by mouse and keys. Paging and
 * zooming go through ShowPage and SetScale to Changed, which refits the scroll bars, asks for a
 * repaint and calls the owner back. PageSizeOnScreen is the shared base of the scroll ranges and
 * the painting, and in the fitted modes it also writes the resulting percentage into the scale.
 * Paint maps the page's units onto that rectangle, so a new zoom needs no new layout.
 */
#include "printing/preview_area.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/unique_handle.h"
#include "uikit/gdi_scope.h"

namespace quillon::printing {
namespace {

constexpr int kGap = 10;  // around the page, in pixels
constexpr COLORREF kBackground = RGB(128, 128, 128);
constexpr COLORREF kPaper = RGB(255, 255, 255);

int ScreenDpi(HWND hwnd) {
    uikit::WindowDC dc(hwnd);
    return ::GetDeviceCaps(dc.get(), LOGPIXELSX);
}

}  // namespace

bool PreviewArea::RegisterControlClass() {
    return RegisterWindowClass(kPreviewAreaClass.name, CS_HREDRAW | CS_VREDRAW, nullptr);
}

void PreviewArea::SetPages(std::vector<Page> pages, const PageGeometry& geometry) {
    pages_ = std::move(pages);
    geometry_ = geometry;
    // The page being viewed stays selected if the new set is long enough; the inner max keeps the
    // upper bound at 0 when there are no pages.
    current_ = std::clamp(current_, 0, std::max(0, PageCount() - 1));
    Changed();
}

void PreviewArea::ShowPage(int page) {
    const int index = std::clamp(page - 1, 0, std::max(0, PageCount() - 1));
    if (index == current_)
        return;
    current_ = index;
    Changed();
}

void PreviewArea::SetScale(PreviewScale scale) {
    scale_ = scale;
    scrolled_ = {};
    Changed();
}

void PreviewArea::Changed() {
    // This comes before the callback because it works out the percentage of a fitted mode, which
    // the owner can then read through Scale().
    UpdateScrollBars();
    ::InvalidateRect(Handle(), nullptr, TRUE);
    if (changed)
        changed();
}

SIZE PreviewArea::PageSizeOnScreen() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int dpi = ScreenDpi(Handle());
    const double inchesWide = static_cast<double>(geometry_.width) / std::max(1, geometry_.unitsPerInchX);
    const double inchesHigh = static_cast<double>(geometry_.height) / std::max(1, geometry_.unitsPerInchY);
    const double atHundred = inchesWide * dpi;
    double width = atHundred * scale_.percent / 100.0;
    if (scale_.mode == ScaleMode::WholePage) {
        const double fitWidth = std::max(1L, client.right - 2 * kGap);
        // The height that fits is turned into a width, so the smaller of the two fits both ways.
        // For the fallback A4 sheet in an area of 820 by 620 pixels that is min(800, 424); at 96
        // dpi, where 100% is about 794 pixels, it is recorded as 53%.
        const double fitHeight = std::max(1L, client.bottom - 2 * kGap) * inchesWide / inchesHigh;
        width = std::min(fitWidth, fitHeight);
    } else if (scale_.mode == ScaleMode::PageWidth) {
        // Room for a vertical scroll bar is held back, so that the bar's appearing does not make
        // the page too wide as well.
        width = std::max(1L, client.right - 2 * kGap - ::GetSystemMetrics(SM_CXVSCROLL));
    }
    if (scale_.mode != ScaleMode::Percent)
        scale_.percent = std::max(1, static_cast<int>(width * 100 / atHundred));
    return {static_cast<LONG>(width), static_cast<LONG>(width * inchesHigh / inchesWide)};
}

void PreviewArea::UpdateScrollBars() {
    if (Handle() == nullptr)
        return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const SIZE page = PageSizeOnScreen();
    const auto set = [this](int bar, int content, int view, LONG& position) {
        // A smaller page or a larger area can leave the old offset past the end. With 1142 pixels
        // of content in a view of 600 the last position is 542, and the range below ends at 1141
        // because Windows includes the maximum in it.
        position = std::clamp<LONG>(position, 0, std::max(0, content - view));
        SCROLLINFO info{sizeof(info),
                        SIF_RANGE | SIF_PAGE | SIF_POS,
                        0,
                        content - 1,
                        static_cast<UINT>(view),
                        static_cast<int>(position),
                        0};
        ::SetScrollInfo(Handle(), bar, &info, TRUE);
    };
    set(SB_HORZ, page.cx + 2 * kGap, client.right, scrolled_.x);
    set(SB_VERT, page.cy + 2 * kGap, client.bottom, scrolled_.y);
}

void PreviewArea::Scroll(int bar, WORD request) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(Handle(), bar, &info);
    int position = info.nPos;
    const int line = 20;
    switch (request) {
        case SB_LINEUP:
            position -= line;
            break;
        case SB_LINEDOWN:
            position += line;
            break;
        case SB_PAGEUP:
            position -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            position += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Taken from the scroll info, since the message itself carries just 16 bits of the
            // position.
            position = info.nTrackPos;
            break;
        default:
            return;
    }
    position = std::clamp(position, 0, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage)));
    (bar == SB_HORZ ? scrolled_.x : scrolled_.y) = position;
    ::SetScrollPos(Handle(), bar, position, TRUE);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

void PreviewArea::Paint() {
    uikit::PaintScope paint(Handle());
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const SIZE page = PageSizeOnScreen();
    // A narrow page is centred; one too wide for that starts at the gap and is moved left by the
    // scroll offset.
    const int left = std::max<int>(kGap, (client.right - page.cx) / 2) - scrolled_.x;
    const int top = kGap - scrolled_.y;
    const RECT sheet{left, top, left + page.cx, top + page.cy};

    const platform::BrushHandle background(::CreateSolidBrush(kBackground));
    const platform::BrushHandle paper(::CreateSolidBrush(kPaper));
    ::FillRect(paint.get(), &client, background.get());
    ::FillRect(paint.get(), &sheet, paper.get());
    if (pages_.empty())
        return;

    // The page's own units mapped onto the sheet's rectangle.
    const int saved = ::SaveDC(paint.get());
    ::IntersectClipRect(paint.get(), sheet.left, sheet.top, sheet.right, sheet.bottom);
    ::SetMapMode(paint.get(), MM_ANISOTROPIC);
    ::SetWindowExtEx(paint.get(), geometry_.width, geometry_.height, nullptr);
    ::SetViewportExtEx(paint.get(), page.cx, page.cy, nullptr);
    ::SetViewportOrgEx(paint.get(), sheet.left, sheet.top, nullptr);
    // The fonts are made in the page's units and shrink with the mapping set above, as the
    // positions do. The clip had to come before that mapping, while coordinates were still pixels.
    GdiFonts fonts(geometry_.unitsPerInchY);
    DrawPage(paint.get(), pages_[static_cast<std::size_t>(current_)], fonts);
    ::RestoreDC(paint.get(), saved);
}

bool PreviewArea::OnSize(int /*width*/, int /*height*/) {
    UpdateScrollBars();
    ::InvalidateRect(Handle(), nullptr, TRUE);
    return true;
}

bool PreviewArea::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return true;
        case WM_ERASEBKGND:
            // Paint fills the whole area itself, so erasing first would just add flicker.
            result = 1;
            return true;
        case WM_GETDLGCODE:
            result = DLGC_WANTARROWS;
            return true;
        case WM_LBUTTONDOWN:
            ::SetFocus(Handle());
            SetScale(ZoomIn(scale_));
            return true;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            ::SetFocus(Handle());
            SetScale(ZoomOut(scale_));
            return true;
        case WM_HSCROLL:
            Scroll(SB_HORZ, LOWORD(wParam));
            return true;
        case WM_VSCROLL:
            Scroll(SB_VERT, LOWORD(wParam));
            return true;
        case WM_MOUSEWHEEL:
            Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
            return true;
        case WM_KEYDOWN:
            if (wParam == 'P' && ::GetKeyState(VK_CONTROL) < 0 && printRequested) {
                printRequested();
                return true;
            }
            if (wParam == VK_NEXT || wParam == VK_PRIOR) {
                // ShowPage clamps the number, so Page Down on the last page changes nothing.
                ShowPage(CurrentPage() + (wParam == VK_NEXT ? 1 : -1));
                return true;
            }
            break;
        default:
            break;
    }
    return Window::OnMessage(message, wParam, lParam, result);
}

}  // namespace quillon::printing
