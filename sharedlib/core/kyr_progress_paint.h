#pragma once
// What the two progress bars of the library draw, worked out without a device context: the Win32 controls only
// carry the plan out. Colours are 0x00BBGGRR, as the system stores them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::sharedlib {

using Rgb = std::uint32_t;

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

struct ColouredRect {
    PixelRect rect;
    Rgb colour = 0;
};

struct KyrProgressValues {
    Rgb backgroundColour = 0;
    Rgb progressColour = 0;
    int borderWidth = 2;
    int maxValue = 100;
    int progressStart = 0;
    int progressEnd = 0;
    bool showInternalBorder = false;
    bool smooth = true;
    int smoothWidth = 100;
    int spaceWidth = 2;
    int smoothLeft = 0;
    int smoothRight = 0;
    bool showText = false;
    std::string textFormat = "%d %%";
};

struct KyrProgressPlan {
    // Set when painting pulls ProgressEnd back to MaxValue; the control stores it.
    std::optional<int> clampedProgressEnd;
    // Filled in this order: the background, the range, the gaps between blocks.
    std::vector<ColouredRect> fills;
    // The range, for the inner edge; set only when that edge is shown.
    std::optional<PixelRect> internalBorder;
    // The right-hand gradient strip, then the left-hand one.
    std::vector<ColouredRect> gradientBands;
    std::optional<std::string> text;
};

KyrProgressPlan PlanKyrProgressBar(const KyrProgressValues& values, int width, int height);

// 63 bands from `farX` (the background colour) to `nearX` (the progress colour); rectangles are normalised.
std::vector<ColouredRect> GradientBands(int farX, int nearX, int top, int bottom, Rgb background, Rgb progress);

// Formats `format` with one integer: "%d" takes the value, "%%" is a percent sign, anything else stays as written.
// Only these two, so a caller's format can never read arguments that are not there.
std::string FormatProgressText(std::string_view format, int value);

// Width of the full strip of the Mac-style bar.
int MacBarFillWidth(int progress, int maxPos, int width);
// The value a click sets: the pressed position (x + 1) scaled to `maxPos`, rounded half to even; none for a
// control without width.
std::optional<int> MacBarClickValue(int pressedPosition, int maxPos, int width);

}  // namespace quillon::sharedlib
