/*
 * Paints a progress bar by stretching one image over the whole client area and another over the
 * filled part, and lets the mouse set the position. The setters store a value and invalidate the
 * window; WM_PAINT then draws everything offscreen and copies it over. A press records its
 * position, and SetByUser later turns that into a value, asks the callback and stores the answer.
 */
#include "sharedlib/kyr_macos_progress_bar.h"

#include <windowsx.h>

#include <optional>

#include "sharedlib/core/kyr_progress_paint.h"
#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::sharedlib {
namespace {

HBITMAP LoadStrip(HMODULE resources, const wchar_t* name) {
    // Zero sizes keep the bitmap's own size. A missing resource gives null, which Stretch skips.
    return static_cast<HBITMAP>(::LoadImageW(resources, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Stretches a whole bitmap over `rect` of `dc`.
void Stretch(HDC dc, HBITMAP bitmap, const RECT& rect) {
    if (bitmap == nullptr || rect.right <= rect.left)
        return;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    const HDC source = ::CreateCompatibleDC(dc);
    {
        // The inner block puts the earlier bitmap back before the DC is deleted, leaving this one
        // free to be selected at the next paint.
        const uikit::ScopedSelectObject selection(source, bitmap);
        ::SetStretchBltMode(dc, COLORONCOLOR);
        ::StretchBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0,
                     info.bmWidth, info.bmHeight, SRCCOPY);
    }
    ::DeleteDC(source);
}

void FillColumn(HDC dc, int x, int height, COLORREF colour) {
    const platform::BrushHandle brush(::CreateSolidBrush(colour));
    const RECT column{x, 0, x + 1, height};
    ::FillRect(dc, &column, brush.get());
}

}  // namespace

TKyrMacOsProgressBar::TKyrMacOsProgressBar(HMODULE resources)
    : empty_(LoadStrip(resources, L"MACEMPTY")), full_(LoadStrip(resources, L"MACFULL")) {}

bool TKyrMacOsProgressBar::Create(HWND parent, int id, const RECT& bounds) {
    RegisterWindowClass(kClassName, CS_DBLCLKS, nullptr);
    return Window::Create(uikit::ChildWindowCreation(kClassName, parent, id, bounds, SIZE{kDefaultWidth, kDefaultHeight}));
}

void TKyrMacOsProgressBar::SetProgress(int progress) {
    if (progress == progress_)
        return;
    progress_ = progress;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TKyrMacOsProgressBar::SetMaxPos(int maxPos) {
    if (maxPos == maxPos_)
        return;
    maxPos_ = maxPos;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

void TKyrMacOsProgressBar::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    uikit::OffscreenCanvas canvas(target, client.right, client.bottom);
    const HDC dc = canvas.dc();
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    Stretch(dc, empty_.get(), client);
    // Drawn second, so the empty image remains visible only to the right of the fill.
    Stretch(dc, full_.get(), RECT{0, 0, MacBarFillWidth(progress_, maxPos_, client.right), client.bottom});
    if (client.right > 0) {
        // Carries the colours of the two top corners down the end columns, 0 and 149 in a bar 150
        // wide. Both are read before either column is painted.
        const COLORREF left = ::GetPixel(dc, 0, 0);
        const COLORREF right = ::GetPixel(dc, client.right - 1, 0);
        FillColumn(dc, 0, client.bottom, left);
        FillColumn(dc, client.right - 1, client.bottom, right);
    }
    canvas.CopyToTarget();
}

void TKyrMacOsProgressBar::SetByUser() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Uses the place of the press, not of the release; no value leaves the progress as it was.
    const std::optional<int> value = MacBarClickValue(pressedPosition_, maxPos_, client.right);
    if (!value)
        return;
    int newProgress = *value;
    bool continueChange = true;
    // The callback gets the old progress and may alter or refuse the new one; without a callback
    // the new one stands. A SetProgress made inside the callback is overwritten below if the
    // change goes on.
    if (onUserChange_)
        onUserChange_(progress_, newProgress, continueChange);
    if (!continueChange)
        return;
    progress_ = newProgress;
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

bool TKyrMacOsProgressBar::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
    switch (message) {
        // Reports the background as erased, since Paint covers the whole client area and a
        // separate erase would flicker.
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT: {
            const uikit::PaintScope paint(Handle());
            Paint(paint.get());
            result = 0;
            return true;
        }
        case WM_LBUTTONDOWN:
            // Counted from 1: the leftmost pixel, x = 0, gives 1, and x = 149 gives 150.
            pressedPosition_ = GET_X_LPARAM(lParam) + 1;
            // The capture taken next brings the release here even when the mouse has left the
            // control.
            pressed_ = true;
            ::SetCapture(Handle());
            result = 0;
            return true;
        // CS_DBLCLKS makes the second press arrive as this message. It does not set pressed_, so
        // the release that follows is not taken for another click.
        case WM_LBUTTONDBLCLK:
            pressedPosition_ = GET_X_LPARAM(lParam) + 1;
            if (handleDblClick_)
                SetByUser();
            result = 0;
            return true;
        case WM_LBUTTONUP: {
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (::GetCapture() == Handle())
                ::ReleaseCapture();
            RECT client{};
            ::GetClientRect(Handle(), &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // A click is a press and a release over the control.
            if (wasPressed && handleClick_ && ::PtInRect(&client, point))
                SetByUser();
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quillon::sharedlib
