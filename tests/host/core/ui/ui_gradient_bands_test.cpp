#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/gradient_bands.h"

namespace quillon::ui {
namespace {

// The wizard header's defaults: RGB(0x33, 0x66, 0xCC) to white, as 0x00BBGGRR.
constexpr Rgb kHeaderStart = 0x00CC6633;
constexpr Rgb kWhite = 0x00FFFFFF;

TEST(GradientBands, HeaderFourHundredPixelsWideWithTheDefaults) {
    const auto bands = GradientBands(0, 400, 52, 57, kHeaderStart, kWhite);
    ASSERT_EQ(bands.size(), 63u);
    struct Case {
        int band;
        PixelRect rect;
        Rgb colour;
    } const cases[] = {
        {0, {0, 52, 6, 57}, kHeaderStart},
        // Green is 0x66 + 31*153/62 = 178.5: rounded half up to 0xB3, where a truncating division gives 0xB2.
        {31, {197, 52, 203, 57}, 0x00E6B399},
        {62, {394, 52, 400, 57}, kWhite},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bands[c.band].rect, c.rect) << "band " << c.band;
        EXPECT_EQ(bands[c.band].colour, c.colour) << "band " << c.band << ": " << std::hex << bands[c.band].colour;
    }
}

TEST(GradientBands, BandsTileTheWidthWithoutGapsOrOverlaps) {
    for (const int width : {1, 10, 62, 63, 64, 400, 1999}) {
        const auto bands = GradientBands(0, width, 0, 5, kHeaderStart, kWhite);
        ASSERT_EQ(bands.size(), 63u) << width;
        EXPECT_EQ(bands.front().rect.left, 0) << width;
        EXPECT_EQ(bands.back().rect.right, width) << width;
        int covered = 0;
        for (std::size_t n = 1; n < bands.size(); ++n) {
            EXPECT_EQ(bands[n].rect.left, bands[n - 1].rect.right) << width << ", band " << n;
            EXPECT_LE(bands[n].rect.left, bands[n].rect.right) << width << ", band " << n;
        }
        for (const ColouredRect& band : bands)
            covered += band.rect.right - band.rect.left;
        EXPECT_EQ(covered, width) << width;
    }
}

TEST(GradientBands, NarrowerThanTheBandCountPaintsOneBandPerPixel) {
    // Ten pixels for 63 bands: most bands round to nothing, and neither end colour is painted: the first pixel
    // belongs to band 3, the last to band 59.
    const auto bands = GradientBands(0, 10, 0, 5, kHeaderStart, kWhite);
    std::vector<Rgb> painted;
    for (const ColouredRect& band : bands) {
        ASSERT_LE(band.rect.right - band.rect.left, 1);
        if (band.rect.right > band.rect.left)
            painted.push_back(band.colour);
    }
    ASSERT_EQ(painted.size(), 10u);
    EXPECT_EQ(painted.front(), 0x00CE6D3Du);
    EXPECT_EQ(painted.back(), 0x00FDF8F5u);
    for (std::size_t x = 1; x < painted.size(); ++x)
        EXPECT_GT(painted[x] & 0xFFu, painted[x - 1] & 0xFFu) << "red does not rise at x = " << x;
}

TEST(GradientBands, ChannelsMayFallFromStartToEnd) {
    // Blue from 0xF0 down to 0x10: the negative step is rounded like the positive ones.
    const auto bands = GradientBands(0, 63, 0, 1, 0x00F00000, 0x00100000);
    EXPECT_EQ(bands.front().colour, 0x00F00000u);
    EXPECT_EQ(bands[31].colour, 0x00800000u);
    EXPECT_EQ(bands[1].colour, 0x00EC0000u);
    EXPECT_EQ(bands.back().colour, 0x00100000u);
}

}  // namespace
}  // namespace quillon::ui
