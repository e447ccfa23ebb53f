/*
 * Works out the next preview scale as a plain value; zooming out of a fitted mode halves the
 * percentage last recorded there.
 */
#include "printing/core/preview_zoom.h"

#include <algorithm>

namespace quillon::printing {

PreviewScale ZoomIn(PreviewScale scale) {
    if (scale.mode != ScaleMode::Percent)
        return {ScaleMode::Percent, 100};
    return {ScaleMode::Percent, std::min(scale.percent * 2, kMaximumZoomPercent)};
}

PreviewScale ZoomOut(PreviewScale scale) {
    return {ScaleMode::Percent, std::max(scale.percent / 2, kMinimumZoomPercent)};
}

}  // namespace quillon::printing
