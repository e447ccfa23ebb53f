/*
 * Computes what progress bars show, as rectangles, bands and text, and leaves the drawing to the
 * caller. PlanKyrProgressBar lists its fills from back to front: background, bar, then gaps. The
 * MacBar functions convert between position and pixels, one in each direction. Each division by a
 * maximum or a width comes after a test for zero.
 */
#include "sharedlib/core/kyr_progress_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillon::sharedlib {
namespace {

// Values are 32-bit in the controls; the product is taken wide so that large ranges cannot overflow.
int Scaled(int span, int value, int maxValue) {
    return static_cast<int>(static_cast<std::int64_t>(span) * value / maxValue);
}

}  // namespace

KyrProgressPlan PlanKyrProgressBar(const KyrProgressValues& values, int width, int height) {
    KyrProgressPlan plan;
    plan.fills.push_back(ColouredRect{{0, 0, width, height}, values.backgroundColour});
    const int maxValue = values.maxValue;
    // Without a positive maximum there is no scale to divide by, so the plan holds the background
    // alone.
    if (maxValue <= 0)
        return plan;

    int progressEnd = values.progressEnd;
    if (progressEnd > maxValue) {
        progressEnd = maxValue;
        plan.clampedProgressEnd = progressEnd;
    }
    const int border = values.borderWidth;
    const int inner = width - 2 * border;
    // With width 104, border 2, maximum 200, start 50 and end 150, inner is 100 and the bar runs
    // from 25 + 2 = 27 to 75 + 2 = 77.
    const PixelRect range{Scaled(inner, values.progressStart, maxValue) + border, border,
                          Scaled(inner, progressEnd, maxValue) + border, height - border};
    plan.fills.push_back(ColouredRect{ui::Normalised(range), values.progressColour});

    if (!values.smooth && values.smoothWidth > 0) {
        const int limit = width + border + values.spaceWidth;
        // Cuts the bar into blocks by laying gaps over it: with border 1, smoothWidth 10 and
        // spaceWidth 2 the first gap is 9 to 11, the next 19 to 21. A step of zero would never
        // end.
        for (int x = 0; x <= limit; x += values.smoothWidth) {
            const PixelRect gap{border + x + values.smoothWidth - values.spaceWidth, 0, border + x + values.smoothWidth,
                                height};
            plan.fills.push_back(ColouredRect{ui::Normalised(gap), values.backgroundColour});
        }
    }
    if (values.showInternalBorder)
        plan.internalBorder = ui::Normalised(range);

    if (values.smoothRight > 0) {
        // The outer edge comes first with the background colour, the bar's edge second with the
        // progress colour; the left side mirrors this.
        const auto bands = GradientBands(range.right + values.smoothRight, range.right, border, height - border,
                                         values.backgroundColour, values.progressColour);
        plan.gradientBands.insert(plan.gradientBands.end(), bands.begin(), bands.end());
    }
    if (values.smoothLeft > 0) {
        const auto bands = GradientBands(range.left - values.smoothLeft, range.left, border, height - border,
                                         values.backgroundColour, values.progressColour);
        plan.gradientBands.insert(plan.gradientBands.end(), bands.begin(), bands.end());
    }
    if (values.showText) {
        // The share between start and end, cut to a whole number: 50 to 150 of 200 gives 50.
        const auto percent =
            static_cast<int>((static_cast<std::int64_t>(progressEnd) - values.progressStart) * 100 / maxValue);
        plan.text = FormatProgressText(values.textFormat, percent);
    }
    return plan;
}

std::string FormatProgressText(std::string_view format, int value) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // With 42, "%d %%" gives "42 %"; a percent sign before another character, or at the end,
        // is copied as it is.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd' || format[i + 1] == 'D') {
                text += std::to_string(value);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

int MacBarFillWidth(int progress, int maxPos, int width) {
    if (maxPos == 0)
        return 0;
    return static_cast<int>(static_cast<std::int64_t>(progress) * width / maxPos);
}

std::optional<int> MacBarClickValue(int pressedPosition, int maxPos, int width) {
    if (width == 0)
        return std::nullopt;
    const double exact = static_cast<double>(pressedPosition) * maxPos / width;
    const double below = std::floor(exact);
    const double fraction = exact - below;
    double rounded = below;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<int>(rounded);
}

}  // namespace quillon::sharedlib
