/*
 * Turns a scroll bar request into the first unit a view should show, worked out from the place the
 * caller passes in. It moves nothing itself, and only thumb requests query the window.
 */
#include "uikit/scroll_request.h"

namespace quillon::uikit {

std::optional<std::size_t> ScrollRequestTarget(HWND window, int bar, int request, const ScrollPlace& place) {
    const std::size_t position = place.position;
    switch (request) {
        case SB_LINEUP:
            return position > 0 ? position - 1 : 0;
        case SB_LINEDOWN:
            return position + 1;
        case SB_PAGEUP:
            // Position and page are unsigned: with position 3 and page 10 the difference would
            // wrap to a huge value, so the result is 0.
            return position > place.page ? position - place.page : 0;
        case SB_PAGEDOWN:
            return position + place.page;
        case SB_TOP:
            return 0;
        case SB_BOTTOM:
            return place.end;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
            ::GetScrollInfo(window, bar, &info);
            return static_cast<std::size_t>(info.nTrackPos > 0 ? info.nTrackPos : 0);
        }
        default:
            return std::nullopt;
    }
}

}  // namespace quillon::uikit
