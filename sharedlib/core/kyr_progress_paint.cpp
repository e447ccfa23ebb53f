#include "sharedlib/core/kyr_progress_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quillon::sharedlib {
namespace {

constexpr int kGradientBands = 63;

PixelRect Normalised(PixelRect rect) {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// Values are 32-bit in the controls; the product is taken wide so that large ranges cannot overflow.
int Scaled(int span, int value, int maxValue) {
    return static_cast<int>(static_cast<std::int64_t>(span) * value / maxValue);
}

unsigned Component(Rgb colour, int shift) {
    return (colour >> shift) & 0xFFu;
}

}  // namespace

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    std::int64_t multiplicand = number;
    std::int64_t divisor = denominator;
    if (divisor < 0) {
        multiplicand = -multiplicand;
        divisor = -divisor;
    }
    const std::int64_t product = multiplicand * numerator;
    const bool nonNegative = (multiplicand < 0) == (numerator < 0) || multiplicand == 0 || numerator == 0;
    const std::int64_t result = nonNegative ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor;
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return static_cast<int>(result);
}

std::vector<ColouredRect> GradientBands(int farX, int nearX, int top, int bottom, Rgb background, Rgb progress) {
    std::vector<ColouredRect> bands;
    bands.reserve(kGradientBands);
    const int span = nearX - farX;
    for (int n = 0; n < kGradientBands; ++n) {
        Rgb colour = 0;
        for (const int shift : {0, 8, 16}) {
            const int from = static_cast<int>(Component(background, shift));
            const int to = static_cast<int>(Component(progress, shift));
            const unsigned value = static_cast<unsigned>(from + MulDiv(n, to - from, kGradientBands - 1)) & 0xFFu;
            colour |= value << shift;
        }
        const PixelRect rect{farX + MulDiv(n, span, kGradientBands), top, farX + MulDiv(n + 1, span, kGradientBands),
                             bottom};
        bands.push_back(ColouredRect{Normalised(rect), colour});
    }
    return bands;
}

KyrProgressPlan PlanKyrProgressBar(const KyrProgressValues& values, int width, int height) {
    KyrProgressPlan plan;
    plan.fills.push_back(ColouredRect{{0, 0, width, height}, values.backgroundColour});
    const int maxValue = values.maxValue;
    if (maxValue <= 0)
        return plan;

    int progressEnd = values.progressEnd;
    if (progressEnd > maxValue) {
        progressEnd = maxValue;
        plan.clampedProgressEnd = progressEnd;
    }
    const int border = values.borderWidth;
    const int inner = width - 2 * border;
    const PixelRect range{Scaled(inner, values.progressStart, maxValue) + border, border,
                          Scaled(inner, progressEnd, maxValue) + border, height - border};
    plan.fills.push_back(ColouredRect{Normalised(range), values.progressColour});

    if (!values.smooth && values.smoothWidth > 0) {
        const int limit = width + border + values.spaceWidth;
        for (int x = 0; x <= limit; x += values.smoothWidth) {
            const PixelRect gap{border + x + values.smoothWidth - values.spaceWidth, 0, border + x + values.smoothWidth,
                                height};
            plan.fills.push_back(ColouredRect{Normalised(gap), values.backgroundColour});
        }
    }
    if (values.showInternalBorder)
        plan.internalBorder = Normalised(range);

    if (values.smoothRight > 0) {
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
        const auto percent =
            static_cast<int>((static_cast<std::int64_t>(progressEnd) - values.progressStart) * 100 / maxValue);
        plan.text = FormatProgressText(values.textFormat, percent);
    }
    return plan;
}

std::string FormatProgressText(std::string_view format, int value) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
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
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<int>(rounded);
}

}  // namespace quillon::sharedlib
