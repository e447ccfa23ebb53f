#pragma once
// Painting the portable core's coloured rectangles.

#include <windows.h>

#include "core/ui/gradient_bands.h"

namespace quillon::uikit {

inline RECT ToRect(const ui::PixelRect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

// Fills with the DC's own brush: a 63-band strip creates no brush at all.
inline void FillColoured(HDC dc, const ui::ColouredRect& fill) {
    const COLORREF previous = ::SetDCBrushColor(dc, fill.colour);
    const RECT rect = ToRect(fill.rect);
    ::FillRect(dc, &rect, static_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
    ::SetDCBrushColor(dc, previous);
}

}  // namespace quillon::uikit
