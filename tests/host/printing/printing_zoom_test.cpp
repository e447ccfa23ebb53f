/*
 * Checks the zoom steps of the print preview. Zooming in doubles the scale up to 400 percent, and
 * zooming out halves it down to 25.
 */
#include <gtest/gtest.h>

#include "printing/core/preview_zoom.h"

namespace quillon::printing {
namespace {

TEST(PreviewZoom, MouseButtonsFollowTheRules) {
    struct Case {
        PreviewScale from;
        bool zoomIn;
        PreviewScale to;
    };
    // From a fitted scale, zooming in goes to 100 percent whatever the current value, even down
    // from 160, while zooming out halves that value (80 gives 40). Doubling 300 stops at 400, half
    // of 30 is raised to 25, and half of 75 drops its fraction to give 37.
    const Case cases[] = {
        {{ScaleMode::Percent, 300}, true, {ScaleMode::Percent, 400}},
        {{ScaleMode::Percent, 200}, true, {ScaleMode::Percent, 400}},
        {{ScaleMode::Percent, 400}, true, {ScaleMode::Percent, 400}},
        {{ScaleMode::Percent, 25}, true, {ScaleMode::Percent, 50}},
        {{ScaleMode::WholePage, 37}, true, {ScaleMode::Percent, 100}},
        {{ScaleMode::PageWidth, 160}, true, {ScaleMode::Percent, 100}},
        {{ScaleMode::Percent, 30}, false, {ScaleMode::Percent, 25}},
        {{ScaleMode::Percent, 75}, false, {ScaleMode::Percent, 37}},
        {{ScaleMode::Percent, 25}, false, {ScaleMode::Percent, 25}},
        {{ScaleMode::WholePage, 80}, false, {ScaleMode::Percent, 40}},
    };
    for (const Case& c : cases) {
        const PreviewScale result = c.zoomIn ? ZoomIn(c.from) : ZoomOut(c.from);
        EXPECT_EQ(result, c.to) << static_cast<int>(c.from.mode) << " " << c.from.percent
                                << (c.zoomIn ? " in" : " out");
    }
}

}  // namespace
}  // namespace quillon::printing
