/*
 * Checks the toolbar pictures, which are drawn as rows of characters. A picture is found by its
 * command's name, each character is looked up in a palette, and decoding gives a list of
 * 0xAARRGGBB pixels, row after row. A greyed copy is then made from such pixels for disabled
 * buttons. The tests follow that path: lookup, the tables themselves, decoding, refusal of
 * malformed rows, and greying.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/toolbar_art.h"

namespace quillon::app {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int x, int y) {
    // Pixels are stored row by row, so (2, 14) is at 14 x 16 + 2 = 226. at() checks only the whole
    // list: an x of 16 would read the start of the next row unnoticed.
    return pixels.at(static_cast<std::size_t>(y * kToolbarPictureSize + x));
}

const ToolbarPicture& PictureNamed(std::string_view name) {
    for (const ToolbarPicture& picture : ToolbarPictures()) {
        if (picture.name == name)
            return picture;
    }
    // A misspelt name ends the test here with that name in the message, so callers need no check
    // of their own.
    throw std::out_of_range(std::string(name));
}

TEST(ToolbarArt, ButtonsFindTheirPictureByTheirCommandsName) {
    const char* const named[] = {"FileNew",       "FileOpen", "FileSave",        "FilePrint",     "EditUndo",
                                 "EditRedo",      "EditCut",  "EditCopy",        "EditPaste",     "EditDelete",
                                 "FindFind",      "FindNext", "SoftTestCurrent", "SoftTestSaved", "SoftLineToLine",
                                 "SoftSetParams", "SoftCon",  "FileCompile",     "ToolREM",       "ToolEcho",
                                 "ToolCls",       "ToolVar",  "ToolGoto",        "SoftSetBkp"};
    std::set<int> indexes;
    for (const char* name : named) {
        SCOPED_TRACE(name);
        const int index = ToolbarPictureIndex(name);
        // This must end the test on -1, which would become a huge index in the cast below.
        ASSERT_GE(index, 0);
        EXPECT_EQ(ToolbarPictures()[static_cast<std::size_t>(index)].name, name);
        EXPECT_TRUE(indexes.insert(index).second) << "two commands share a picture";
    }
    EXPECT_EQ(ToolbarPictureIndex("FileSaveAs"), -1) << "a command without a picture";
    EXPECT_EQ(ToolbarPictureIndex("filenew"), -1) << "names are matched exactly";
}

TEST(ToolbarArt, EveryPictureIsSixteenRowsOfSixteenPaletteKeys) {
    // The transparent key is entered first, so a palette colour that reuses it is reported as a
    // duplicate.
    std::set<char> keys{kTransparentKey};
    for (const ToolbarPaletteColour& colour : ToolbarPalette()) {
        EXPECT_TRUE(keys.insert(colour.key).second) << "key used twice: " << colour.key;
        // Palette colours carry no alpha; decoding adds it, so 0xE02020 comes out as 0xFFE02020.
        EXPECT_EQ(colour.rgb & 0xFF000000u, 0u) << colour.key;
    }
    for (const ToolbarPicture& picture : ToolbarPictures()) {
        SCOPED_TRACE(std::string(picture.name));
        bool opaque = false;
        for (const std::string_view row : picture.rows) {
            EXPECT_EQ(row.size(), static_cast<std::size_t>(kToolbarPictureSize)) << row;
            for (const char key : row) {
                EXPECT_TRUE(keys.contains(key)) << "unknown key '" << key << "' in " << row;
                opaque = opaque || key != kTransparentKey;
            }
        }
        // A picture made only of transparent keys would pass the checks above yet leave its button
        // blank.
        EXPECT_TRUE(opaque);
        EXPECT_EQ(DecodeToolbarPicture(picture).size(), static_cast<std::size_t>(16 * 16));
    }
}

TEST(ToolbarArt, DecodesKeysToOpaqueColoursRowByRow) {
    const std::vector<std::uint32_t> page = DecodeToolbarPicture(PictureNamed("FileNew"));
    EXPECT_EQ(PixelAt(page, 0, 0), 0u);       // transparent corner
    EXPECT_EQ(PixelAt(page, 2, 0), kBlack);   // the outline's top-left corner
    EXPECT_EQ(PixelAt(page, 3, 1), kWhite);   // paper
    EXPECT_EQ(PixelAt(page, 2, 14), kBlack);  // the outline's bottom row, not the top one repeated

    const std::vector<std::uint32_t> dot = DecodeToolbarPicture(PictureNamed("SoftSetBkp"));
    EXPECT_EQ(PixelAt(dot, 8, 8), 0xFFE02020u);  // red, stored as B, G, R, A bytes of 0xAARRGGBB
}

TEST(ToolbarArt, RefusesMalformedPictures) {
    // A copy is changed, not the shared table, and it is taken afresh before the second case so
    // that each has a single fault: first a row of 5 keys, then a row of the right 16 with one key
    // the palette lacks.
    ToolbarPicture picture = PictureNamed("FileNew");
    picture.rows[3] = "kwwwk";
    EXPECT_THROW(DecodeToolbarPicture(picture), std::invalid_argument);
    picture = PictureNamed("FileNew");
    picture.rows[3] = "..kwwwwwwwkw?k..";
    EXPECT_THROW(DecodeToolbarPicture(picture), std::invalid_argument);
}

TEST(ToolbarArt, GreyedCopyKeepsTransparencyAndOrderOfBrightness) {
    const std::vector<std::uint32_t> pixels = {0u, kBlack, kWhite, 0xFFE02020u, 0xFF2050D0u};
    const std::vector<std::uint32_t> greyed = GreyedToolbarPixels(pixels);
    ASSERT_EQ(greyed.size(), pixels.size());
    EXPECT_EQ(greyed[0], 0u);
    const auto grey = [](std::uint32_t pixel) { return pixel & 0xFF; };
    // Index 0 is the transparent pixel, which stays 0 and would fail the alpha check.
    for (std::size_t index = 1; index < greyed.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(greyed[index] >> 24, 0xFFu);
        // Red and green must equal blue, which is what lets the comparisons below read the
        // brightness from the lowest byte alone.
        EXPECT_EQ((greyed[index] >> 16) & 0xFF, grey(greyed[index]));
        EXPECT_EQ((greyed[index] >> 8) & 0xFF, grey(greyed[index]));
    }
    // Outlines stay darker than paper, but no greyed pixel is as dark as an enabled outline.
    EXPECT_LT(grey(greyed[1]), grey(greyed[3]));
    EXPECT_LT(grey(greyed[3]), grey(greyed[2]));
    // Black would otherwise stay at 0; the lower bound makes a greyed outline visibly lighter than
    // an enabled one.
    EXPECT_GE(grey(greyed[1]), 0x60u);
}

}  // namespace
}  // namespace quillon::app
