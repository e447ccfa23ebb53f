/*
 * Turns dialog units into pixels, measures text and places a window on its monitor. Both unit
 * conversions go through one rectangle mapping, and both measurements through one DrawText
 * calculation that differs only in its flags and width. Nothing is kept between calls: each answer
 * comes from the window passed in, through its font, its styles or its monitor.
 */
#include "uikit/layout.h"

#include <algorithm>
#include <string>

#include "uikit/gdi_scope.h"

namespace quillon::uikit {
namespace {

// MapDialogRect scales left and right by the horizontal unit, top and bottom by the vertical one.
// With the corner at 0, right and bottom are the converted distances themselves.
RECT DialogUnitsRect(HWND dialog, int x, int y) {
    RECT rect{0, 0, x, y};
    ::MapDialogRect(dialog, &rect);
    return rect;
}

SIZE Measure(HWND window, std::wstring_view text, int maxWidth, UINT format) {
    const WindowDC dc(window);
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    const ScopedSelectObject selected(dc.get(), font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{0, 0, maxWidth, 0};
    // An empty text is measured as one space, so it still gets the height of a line.
    const std::wstring copy(text.empty() ? std::wstring_view(L" ") : text);
    ::DrawTextW(dc.get(), copy.c_str(), static_cast<int>(copy.size()), &rect, format | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

int DialogUnitsToPixelsX(HWND dialog, int dialogUnits) {
    return DialogUnitsRect(dialog, dialogUnits, 0).right;
}

int DialogUnitsToPixelsY(HWND dialog, int dialogUnits) {
    return DialogUnitsRect(dialog, 0, dialogUnits).bottom;
}

SIZE MeasureWrappedText(HWND window, std::wstring_view text, int maxWidth) {
    return Measure(window, text, maxWidth, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL);
}

int MeasureCaptionWidth(HWND window, std::wstring_view caption) {
    // The width of 0 sets no limit here: without word breaks, DT_CALCRECT widens the rectangle to
    // fit the line.
    return Measure(window, caption, 0, DT_SINGLELINE).cx;
}

void ResizeAndCentre(HWND window, HWND owner, int clientWidth, int clientHeight) {
    RECT frame{0, 0, clientWidth, clientHeight};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE)));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoW(::MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    RECT around = work;
    // A hidden or minimised owner has no useful place on the screen, so the work area stands in
    // for it.
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner))
        ::GetWindowRect(owner, &around);

    // An owner from 100 to 900 and a width of 400 give 100 + (800 - 400) / 2 = 300. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires; a window
    // wider than the work area starts at its left edge.
    const int x = std::clamp<int>(around.left + (around.right - around.left - width) / 2, work.left,
                                  std::max<int>(work.left, work.right - width));
    const int y = std::clamp<int>(around.top + (around.bottom - around.top - height) / 2, work.top,
                                  std::max<int>(work.top, work.bottom - height));
    ::SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quillon::uikit
