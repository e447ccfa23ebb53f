#pragma once
// What the two progress bars of the library draw, worked out without a device context: the Win32 controls only
// carry the plan out. Colours are 0x00BBGGRR, as the system stores them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/gradient_bands.h"

namespace quillon::sharedlib {

// The band arithmetic and its types are shared with the wizard header.
using ui::ColouredRect;
using ui::GradientBands;
using ui::MulDiv;
using ui::PixelRect;
using ui::Rgb;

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

// Formats `format` with one integer: "%d" takes the value, "%%" is a percent sign, anything else stays as written.
// Only these two, so a caller's format can never read arguments that are not there.
std::string FormatProgressText(std::string_view format, int value);

// Width of the full strip of the Mac-style bar.
int MacBarFillWidth(int progress, int maxPos, int width);
// The value a click sets: the pressed position (x + 1) scaled to `maxPos`, rounded half to even; none for a
// control without width.
std::optional<int> MacBarClickValue(int pressedPosition, int maxPos, int width);

}  // namespace quillon::sharedlib
