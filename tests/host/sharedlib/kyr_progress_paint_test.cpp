/*
 * Checks the arithmetic of progress bar painting without drawing anything. A set of values and a
 * size go into a plan, which returns rectangles to fill in painting order, gradient bands, an
 * optional text and an optional corrected end value. Rounding differs between the helpers: MulDiv
 * rounds halves away from zero, the fill widths drop the fraction, and the click value rounds
 * halves to the even neighbour. Expected pixels therefore depend on which rule applies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sharedlib/core/kyr_progress_paint.h"

namespace quillon::sharedlib {
namespace {

constexpr Rgb kGrey = 0x00C0C0C0;
// Blue sits in the high byte of the three and red in the low one, the reverse of the usual web
// notation.
constexpr Rgb kBlue = 0x00FF0000;

std::string Describe(const PixelRect& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "}";
}

// Sets only the colours and the range; a test that needs text, blocks or a gradient changes those
// fields afterwards.
KyrProgressValues Values(int maxValue, int start, int end) {
    KyrProgressValues values;
    values.backgroundColour = kGrey;
    values.progressColour = kBlue;
    values.maxValue = maxValue;
    values.progressStart = start;
    values.progressEnd = end;
    return values;
}

TEST(KyrMulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
    struct Case {
        int number, numerator, denominator, expected;
    } const cases[] = {
        {1, 1, 2, 1},     {-1, 1, 2, -1}, {1, -1, 2, -1}, {5, 10, 4, 13},        {-5, 10, 4, -13},
        {5, 10, -4, -13}, {7, 0, 3, 0},   {1, 1, 0, -1},  {65536, 65536, 1, -1}, {62, -255, 62, -255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

// The border takes 2 pixels on each side, so a width of 104 leaves 100 and the range 25 to 75 runs
// from 27 to 77. Fractions are dropped: at width 273 the inner 269 * 250 / 500 = 134.5 counts as
// 134, and the right edge is 136.
TEST(KyrProgressPlan, RangeRectangleFollowsStartEndAndBorder) {
    struct Case {
        const char* label;
        int width, maxValue, start, end;
        PixelRect expected;
    } const cases[] = {
        {"a quarter to three quarters", 104, 100, 25, 75, {27, 2, 77, 17}},
        {"half of 500", 273, 500, 0, 250, {2, 2, 136, 17}},
        {"a fifth to two fifths", 273, 500, 100, 200, {55, 2, 109, 17}},
        {"end beyond the maximum fills to the inner edge", 104, 100, 0, 150, {2, 2, 102, 17}},
    };
    for (const Case& c : cases) {
        const KyrProgressPlan plan = PlanKyrProgressBar(Values(c.maxValue, c.start, c.end), c.width, 19);
        // The background is the first fill and the range the second, so index 1 has to exist
        // before it is read.
        ASSERT_EQ(plan.fills.size(), 2u) << c.label;
        EXPECT_EQ(plan.fills[1].rect, c.expected) << c.label << ": " << Describe(plan.fills[1].rect);
        EXPECT_EQ(plan.fills[1].colour, kBlue) << c.label;
    }
}

// The corrected end is present only when the given one went past the maximum. An end equal to the
// maximum needs no correction and leaves it empty.
TEST(KyrProgressPlan, EndBeyondMaximumIsStoredBack) {
    EXPECT_EQ(PlanKyrProgressBar(Values(100, 0, 150), 104, 19).clampedProgressEnd, 100);
    EXPECT_FALSE(PlanKyrProgressBar(Values(100, 0, 100), 104, 19).clampedProgressEnd.has_value());
}

// A zero maximum gives no scale to divide by, so the range, the gradient and the text are all left
// out although the last two are asked for.
TEST(KyrProgressPlan, ZeroMaximumDrawsOnlyTheBackground) {
    KyrProgressValues values = Values(0, 0, 10);
    values.showText = true;
    values.smoothRight = 10;
    const KyrProgressPlan plan = PlanKyrProgressBar(values, 104, 19);
    ASSERT_EQ(plan.fills.size(), 1u);
    EXPECT_EQ(plan.fills[0].rect, (PixelRect{0, 0, 104, 19}));
    EXPECT_TRUE(plan.gradientBands.empty());
    EXPECT_FALSE(plan.text.has_value());
}

// Gaps are background strips painted over the full range, so they must come after it in the list.
// With a pitch of 10 and a space of 2, they cover 10 to 12 and 20 to 22, leaving blocks 8 pixels
// wide.
TEST(KyrProgressPlan, BlocksLeaveGapsOfBackgroundAtTheEndOfEachPitch) {
    KyrProgressValues values = Values(100, 0, 100);
    values.smooth = false;
    values.smoothWidth = 10;
    values.spaceWidth = 2;
    const KyrProgressPlan plan = PlanKyrProgressBar(values, 104, 19);
    ASSERT_GE(plan.fills.size(), 4u);
    EXPECT_EQ(plan.fills[2].rect, (PixelRect{10, 0, 12, 19})) << Describe(plan.fills[2].rect);
    EXPECT_EQ(plan.fills[3].rect, (PixelRect{20, 0, 22, 19})) << Describe(plan.fills[3].rect);
    EXPECT_EQ(plan.fills[2].colour, kGrey);
    // Gaps go on while x stays within width + border + space: 0, 10, ..., 100.
    EXPECT_EQ(plan.fills.size(), 2u + 11u);
}

// The share is the length of the range over the maximum, not the end value: from 100 to 200 out of
// 500 gives 20 %.
TEST(KyrProgressPlan, TextIsThePercentageOfTheRange) {
    KyrProgressValues values = Values(100, 0, 33);
    values.showText = true;
    EXPECT_EQ(PlanKyrProgressBar(values, 104, 19).text, "33 %");
    values = Values(500, 100, 200);
    values.showText = true;
    EXPECT_EQ(PlanKyrProgressBar(values, 104, 19).text, "20 %");
}

TEST(KyrGradient, SixtyThreeBandsFromBackgroundToProgress) {
    // 63 pixels for 63 bands make each one a pixel wide. The colour steps are divided by 62, so
    // the last band reaches the end colour exactly, and band 31 gets 31 * 0x3E / 62 = 0x1F.
    const auto bands = GradientBands(0, 63, 2, 17, 0x00000000, 0x003E3E3E);
    ASSERT_EQ(bands.size(), 63u);
    EXPECT_EQ(bands.front().colour, 0x00000000u);
    EXPECT_EQ(bands.back().colour, 0x003E3E3Eu);
    EXPECT_EQ(bands[31].colour, 0x001F1F1Fu);
    for (int n = 0; n < 63; ++n)
        EXPECT_EQ(bands[n].rect, (PixelRect{n, 2, n + 1, 17})) << n << ": " << Describe(bands[n].rect);
}

// The range 0 to 50 ends at pixel 52 and the strip adds 20, up to 72. Bands are laid from 72 back
// to 52, so their edges have to be swapped to keep left at or below right.
TEST(KyrGradient, RightHandStripRunsBackwardsAndIsNormalised) {
    KyrProgressValues values = Values(100, 0, 50);
    values.smoothRight = 20;
    const KyrProgressPlan plan = PlanKyrProgressBar(values, 104, 19);
    ASSERT_EQ(plan.gradientBands.size(), 63u);
    // Band 0 lies at the far end, in the background colour.
    EXPECT_EQ(plan.gradientBands.front().rect.right, 72);
    EXPECT_EQ(plan.gradientBands.front().colour, kGrey);
    EXPECT_EQ(plan.gradientBands.back().rect.left, 52);
    EXPECT_EQ(plan.gradientBands.back().colour, kBlue);
    for (const ColouredRect& band : plan.gradientBands)
        EXPECT_LE(band.rect.left, band.rect.right) << Describe(band.rect);
}

TEST(KyrGradient, ComponentsWrapModuloTwoHundredFiftySix) {
    // Red from 0xF0 to 0x10 falls through zero without going negative.
    const auto bands = GradientBands(0, 63, 0, 1, 0x000000F0, 0x00000010);
    EXPECT_EQ(bands.back().colour, 0x00000010u);
    // 31 * -224 / 62 = -112, and 240 - 112 = 128; the mask keeps the result within one byte.
    EXPECT_EQ(bands[31].colour & 0xFFu, static_cast<Rgb>((0xF0 + MulDiv(31, 0x10 - 0xF0, 62)) & 0xFF));
}

// Only %d and %% are replaced. Other sequences and a lone % at the end are copied as they stand,
// so a format text cannot ask for arguments that were not passed.
TEST(KyrProgressText, FormatsOnlyDecimalsAndPercentSigns) {
    struct Case {
        const char* format;
        int value;
        const char* expected;
    } const cases[] = {
        {"%d %%", 33, "33 %"},
        {"Fait : %d%%", -5, "Fait : -5%"},
        {"%s %x %", 7, "%s %x %"},
        {"", 7, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatProgressText(c.format, c.value), c.expected) << c.format;
}

TEST(KyrMacBar, FillWidthAndClickValue) {
    EXPECT_EQ(MacBarFillWidth(0, 100, 150), 0);
    EXPECT_EQ(MacBarFillWidth(100, 100, 150), 150);
    // 33 * 150 / 100 = 49.5, and the fraction is dropped.
    EXPECT_EQ(MacBarFillWidth(33, 100, 150), 49);
    EXPECT_EQ(MacBarFillWidth(5, 0, 150), 0);

    // The reverse calculation, from a click's position to a value: 75 * 100 / 150 = 50.
    EXPECT_EQ(MacBarClickValue(75, 100, 150), 50);
    // Halves go to the even neighbour: 1 * 100 / 200 = 0.5 and 3 * 100 / 200 = 1.5.
    EXPECT_EQ(MacBarClickValue(1, 100, 200), 0);
    EXPECT_EQ(MacBarClickValue(3, 100, 200), 2);
    EXPECT_EQ(MacBarClickValue(2, 100, 150), 1);
    // With no width a position has no value, so the result is empty rather than 0, which is a
    // valid value.
    EXPECT_FALSE(MacBarClickValue(10, 100, 0).has_value());
}

}  // namespace
}  // namespace quillon::sharedlib
