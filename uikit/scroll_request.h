#pragma once
// Where a scroll bar request (WM_VSCROLL or WM_HSCROLL) asks a view to go, in the view's own units.

#include <windows.h>

#include <cstddef>
#include <optional>

namespace quillon::uikit {

struct ScrollPlace {
    std::size_t position;  // the first unit shown now
    std::size_t page;      // units moved by a page request
    std::size_t end;       // where "bottom" (or "right") goes; the caller still clamps
};

// Never below 0; the thumb uses the 32-bit track position (the message's 16 bits stop at 65535). Nothing for
// requests that move nothing (SB_ENDSCROLL).
std::optional<std::size_t> ScrollRequestTarget(HWND window, int bar, int request, const ScrollPlace& place);

}  // namespace quillon::uikit
