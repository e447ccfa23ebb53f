#pragma once
// The 63-band colour strip that the wizard header and the library's progress bars draw, worked out without a
// device context. Colours are 0x00BBGGRR, as the system stores them.

#include <cstdint>
#include <vector>

namespace quillon::ui {

using Rgb = std::uint32_t;

inline constexpr int kGradientBandCount = 63;

// The system's multiply-then-divide: 64-bit product, rounded half away from zero; -1 for a zero divisor or a
// result beyond 32 bits.
int MulDiv(int number, int numerator, int denominator);

struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const PixelRect&) const = default;
};

// The same rectangle with left <= right and top <= bottom.
PixelRect Normalised(PixelRect rect);

struct ColouredRect {
    PixelRect rect;
    Rgb colour = 0;
};

// 63 bands from `farX` (in `farColour`) to `nearX` (in `nearColour`): band n spans farX + n*span/63 to
// farX + (n+1)*span/63 and each channel is far + n*(near - far)/62, modulo 256. Rectangles are normalised, so the
// strip may run right to left.
std::vector<ColouredRect> GradientBands(int farX, int nearX, int top, int bottom, Rgb farColour, Rgb nearColour);

}  // namespace quillon::ui
