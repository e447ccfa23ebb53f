/*
 * Works out the strip in integers alone: MulDiv gives both the band edges and the channel values,
 * so its rounding decides every pixel and shade.
 */
#include "core/ui/gradient_bands.h"

#include <utility>

namespace quillon::ui {

PixelRect Normalised(PixelRect rect) {
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    return rect;
}

namespace {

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
        // With the sign moved to the multiplicand the divisor is positive; 64 bits let even the
        // lowest int be negated.
        multiplicand = -multiplicand;
        divisor = -divisor;
    }
    const std::int64_t product = multiplicand * numerator;
    const bool nonNegative = (multiplicand < 0) == (numerator < 0) || multiplicand == 0 || numerator == 0;
    // Integer division truncates toward zero, so half the divisor is first added away from zero:
    // 5*1/2 gives (5+1)/2 = 3, and -5*1/2 gives -3.
    const std::int64_t result = nonNegative ? (product + divisor / 2) / divisor : (product - divisor / 2) / divisor;
    if (result > 2147483647 || result < -2147483647)
        return -1;
    return static_cast<int>(result);
}

std::vector<ColouredRect> GradientBands(int farX, int nearX, int top, int bottom, Rgb farColour, Rgb nearColour) {
    std::vector<ColouredRect> bands;
    bands.reserve(kGradientBandCount);
    const int span = nearX - farX;
    for (int n = 0; n < kGradientBandCount; ++n) {
        Rgb colour = 0;
        for (const int shift : {0, 8, 16}) {
            const int from = static_cast<int>(Component(farColour, shift));
            const int to = static_cast<int>(Component(nearColour, shift));
            // Dividing by 62 gives the last band exactly the near colour. From 255 to 0, band 31
            // is 255 - 128 = 127.
            const unsigned value = static_cast<unsigned>(from + MulDiv(n, to - from, kGradientBandCount - 1)) & 0xFFu;
            colour |= value << shift;
        }
        // Neighbouring bands compute their shared edge by the same formula, so rounding leaves no
        // gaps.
        const PixelRect rect{farX + MulDiv(n, span, kGradientBandCount), top,
                             farX + MulDiv(n + 1, span, kGradientBandCount), bottom};
        bands.push_back(ColouredRect{Normalised(rect), colour});
    }
    return bands;
}

}  // namespace quillon::ui
