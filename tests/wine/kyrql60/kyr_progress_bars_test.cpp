// The two progress bar controls, driven directly and read back from their pixels.

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "kyr_test_support.h"
#include "sharedlib/kyr_macos_progress_bar.h"
#include "sharedlib/kyr_progress_bar.h"

namespace quillon::sharedlib::testing {
namespace {

constexpr COLORREF kBackground = RGB(200, 200, 200);
constexpr COLORREF kProgress = RGB(0, 0, 255);

// The bar is 104 by 19 pixels with a border of 2 on each side, which leaves 100 pixels for a
// maximum of 100. One unit is therefore one pixel, and value v begins at x = 2 + v.
class KyrProgressBarTest : public ::testing::Test {
protected:
    KyrProgressBarTest() : host_(300, 100) {}

    void SetUp() override {
        ASSERT_TRUE(bar_.Create(host_.Handle(), 1, RECT{10, 10, 10 + 104, 10 + 19}));
        bar_.SetBackGroundColor(kBackground);
        bar_.SetProgressColor(kProgress);
        // With the outer edge off, the border pixels show plain background, as the check on row 1
        // expects.
        bar_.SetNoExtBorder(true);
    }

    // Row 9 is the middle of the 19 rows, clear of the border.
    std::vector<int> Filled() const { return ColumnsOfColour(bar_.Handle(), 9, kProgress); }

    // Declared before the bar, so the parent window is created first and destroyed last.
    HostWindow host_;
    TKyrProgressBar bar_;
};

TEST_F(KyrProgressBarTest, NewBarHasTheDocumentedDefaults) {
    TKyrProgressBar fresh;
    EXPECT_EQ(fresh.BorderWidth(), 2);
    EXPECT_EQ(fresh.MaxValue(), 100);
    EXPECT_EQ(fresh.ProgressStart(), 0);
    EXPECT_EQ(fresh.ProgressEnd(), 0);
    EXPECT_EQ(fresh.Style(), TNewDrawEdgeStyle::deSunken);
    EXPECT_EQ(fresh.InternalBorder(), TNewDrawEdgeStyle::deRaised);
    EXPECT_TRUE(fresh.Smooth());
    EXPECT_EQ(fresh.SmoothWidth(), 100);
    EXPECT_EQ(fresh.SpaceWidth(), 2);
    EXPECT_FALSE(fresh.ShowText());
    EXPECT_EQ(fresh.TextFormat(), "%d %%");
    EXPECT_EQ(fresh.BackGroundColor(), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(fresh.ProgressColor(), ::GetSysColor(COLOR_HIGHLIGHT));
    // Given an empty rectangle, the bar takes its own size of 100 by 100.
    ASSERT_TRUE(fresh.Create(host_.Handle(), 2, RECT{}));
    RECT client{};
    ::GetClientRect(fresh.Handle(), &client);
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 100);
}

TEST_F(KyrProgressBarTest, RangeIsFilledAtOnceBySetters) {
    bar_.SetProgressStart(25);
    bar_.SetProgressEnd(75);
    const std::vector<int> filled = Filled();
    // Has to come before front() and back(), which are undefined on an empty vector.
    ASSERT_FALSE(filled.empty());
    // 25 begins at 2 + 25 = 27. The end is exclusive: 75 gives 77, so 76 is the last filled
    // column.
    EXPECT_EQ(filled.front(), 27);
    EXPECT_EQ(filled.back(), 76) << "the range ends before x = 77";
    EXPECT_EQ(PixelOf(bar_.Handle(), 27, 1), kBackground) << "the border row stays background";
}

TEST_F(KyrProgressBarTest, EndBeyondTheMaximumIsPulledBack) {
    bar_.SetProgressEnd(150);
    EXPECT_EQ(bar_.ProgressEnd(), 100);
    const std::vector<int> filled = Filled();
    ASSERT_FALSE(filled.empty());
    // With the end pulled back to 100, the last filled column is 2 + 100 - 1 = 101.
    EXPECT_EQ(filled.back(), 101);
}

TEST_F(KyrProgressBarTest, MaximumIsStoredAsItsAbsoluteValueAndZeroDrawsNoRange) {
    bar_.SetMaxValue(-40);
    EXPECT_EQ(bar_.MaxValue(), 40);
    bar_.SetProgressEnd(40);
    EXPECT_FALSE(Filled().empty());
    // A maximum of 0 leaves nothing to scale by, so no column may be filled although the end was
    // set to 40 before.
    bar_.SetMaxValue(0);
    EXPECT_TRUE(Filled().empty());
    EXPECT_EQ(PixelOf(bar_.Handle(), 50, 9), kBackground);
}

// The block width of 10 is the whole pitch and includes the gap of 2: columns 2 to 9 are filled,
// 10 and 11 stay background and the next block starts at 12.
TEST_F(KyrProgressBarTest, BlocksShowGapsOfBackground) {
    bar_.SetSmooth(false);
    bar_.SetSmoothWidth(10);
    bar_.SetSpaceWidth(2);
    bar_.SetProgressEnd(100);
    for (const int x : {2, 9, 12, 19, 22})
        EXPECT_EQ(PixelOf(bar_.Handle(), x, 9), kProgress) << "x = " << x;
    for (const int x : {10, 11, 20, 21, 30, 31})
        EXPECT_EQ(PixelOf(bar_.Handle(), x, 9), kBackground) << "gap at x = " << x;
}

TEST_F(KyrProgressBarTest, OuterEdgeIsDrawnUnlessSuppressed) {
    bar_.SetNoExtBorder(false);
    EXPECT_NE(PixelOf(bar_.Handle(), 0, 9), kBackground);
    bar_.SetNoExtBorder(true);
    EXPECT_EQ(PixelOf(bar_.Handle(), 0, 9), kBackground);
}

class KyrMacOsProgressBarTest : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so a library that failed to load is reported by the
    // first assertion there, not here.
    KyrMacOsProgressBarTest() : host_(300, 100), bar_(Library().module) {}

    void SetUp() override {
        ASSERT_NE(Library().module, nullptr);
        ASSERT_TRUE(bar_.HasBitmaps()) << "MACEMPTY and MACFULL missing from the library's resources";
        ASSERT_TRUE(bar_.Create(host_.Handle(), 1, RECT{10, 10, 10, 10}));
    }

    // Pending painting is carried out first, so the pixels show the latest progress; they are then
    // read from top to bottom.
    std::vector<COLORREF> Column(int x) {
        ::UpdateWindow(bar_.Handle());
        std::vector<COLORREF> colours;
        for (int y = 0; y < 9; ++y)
            colours.push_back(PixelOf(bar_.Handle(), x, y));
        return colours;
    }

    HostWindow host_;
    TKyrMacOsProgressBar bar_;
};

// The nine colours of one column, top to bottom, in the order Column() returns them.
const std::vector<COLORREF> kEmptyStrip = {RGB(0xB0, 0xB0, 0xB0), RGB(0xC3, 0xC3, 0xC3), RGB(0xCE, 0xCE, 0xCE),
                                           RGB(0xD9, 0xD9, 0xD9), RGB(0xE6, 0xE6, 0xE6), RGB(0xF1, 0xF1, 0xF1),
                                           RGB(0xEB, 0xEB, 0xEB), RGB(0xDF, 0xDF, 0xDF), RGB(0xB0, 0xB0, 0xB0)};
const std::vector<COLORREF> kFullStrip = {RGB(0x18, 0x4D, 0xBD), RGB(0x84, 0xAE, 0xE7), RGB(0x84, 0xB6, 0xE7),
                                          RGB(0x4A, 0x8E, 0xE7), RGB(0x39, 0x8A, 0xE7), RGB(0x63, 0xAA, 0xFF),
                                          RGB(0x7B, 0xCB, 0xFF), RGB(0x84, 0xD3, 0xFF), RGB(0x63, 0x71, 0x84)};

TEST_F(KyrMacOsProgressBarTest, StripsFollowTheProgress) {
    RECT client{};
    ::GetClientRect(bar_.Handle(), &client);
    EXPECT_EQ(client.right, 150);
    EXPECT_EQ(client.bottom, 9);
    // The end columns are drawn whole in their top pixel's colour.
    const auto solid = [](COLORREF colour) { return std::vector<COLORREF>(9, colour); };
    EXPECT_EQ(Column(75), kEmptyStrip) << "empty bar";
    EXPECT_EQ(Column(0), solid(kEmptyStrip.front())) << "empty bar";
    EXPECT_EQ(Column(149), solid(kEmptyStrip.front())) << "empty bar";
    bar_.SetProgress(100);
    EXPECT_EQ(Column(75), kFullStrip) << "full bar";
    EXPECT_EQ(Column(0), solid(kFullStrip.front())) << "full bar";
    EXPECT_EQ(Column(149), solid(kFullStrip.front())) << "full bar";
    bar_.SetProgress(50);
    // Half of 150 pixels is 75, so columns 0 to 74 are full and 75 is the first empty one. The end
    // columns follow their own side: left full, right empty.
    EXPECT_EQ(Column(74), kFullStrip) << "half bar";
    EXPECT_EQ(Column(75), kEmptyStrip) << "half bar";
    EXPECT_EQ(Column(0), solid(kFullStrip.front())) << "half bar";
    EXPECT_EQ(Column(149), solid(kEmptyStrip.front())) << "half bar";
}

// The messages are sent, not posted, so the click has been handled when this returns. Row 4 is the
// middle of the nine.
void ClickAt(HWND window, int x) {
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 4));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, 4));
}

TEST_F(KyrMacOsProgressBarTest, ClickSetsTheProgressThroughOnUserChange) {
    ClickAt(bar_.Handle(), 74);
    EXPECT_EQ(bar_.Progress(), 0) << "clicks are ignored unless HandleClick is on";

    bar_.SetHandleClick(true);
    int askedWith = -1;
    // The handler gets the current progress by value, and the proposed one and the permission by
    // reference. Permission is already true, so a handler that changes nothing accepts the click.
    bar_.SetOnUserChange([&](int progress, int& newProgress, bool& continueChange) {
        askedWith = newProgress;
        EXPECT_EQ(progress, 0);
        EXPECT_TRUE(continueChange);
    });
    ClickAt(bar_.Handle(), 74);
    // Column 74 is the 75th of 150, hence 50; a plain 74 * 100 / 150 would be cut to 49.
    EXPECT_EQ(askedWith, 50);
    EXPECT_EQ(bar_.Progress(), 50);

    bar_.SetOnUserChange([](int, int&, bool& continueChange) { continueChange = false; });
    ClickAt(bar_.Handle(), 140);
    EXPECT_EQ(bar_.Progress(), 50) << "refused by the handler";

    bar_.SetOnUserChange([](int, int& newProgress, bool&) { newProgress = 10; });
    ClickAt(bar_.Handle(), 140);
    // A click at column 140 asks for far more than 10, so this value can only come from the
    // handler.
    EXPECT_EQ(bar_.Progress(), 10) << "changed by the handler";
}

}  // namespace
}  // namespace quillon::sharedlib::testing
