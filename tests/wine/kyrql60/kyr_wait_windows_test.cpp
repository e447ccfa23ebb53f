// The wait and progress windows through the library's exports: real windows, their pixels read from the screen.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "kyr_test_support.h"

namespace quillon::sharedlib::testing {
namespace {

// Opens the library's wait and progress windows, then checks their place, their pixels and how
// they close. Closing has two stages: the export hides the window at once, and the window is
// destroyed only when messages are next pumped. TearDown therefore closes first and pumps
// afterwards, so that no window is left for the next test's FindWindow. The progress tests build
// on the same fixture, opening their window in SetUp and keeping its handle and that of its bar.
class KyrWaitWindowsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Library().Complete()) << "KyrQl60.dll or one of its exports is missing"; }
    void TearDown() override {
        Library().CloseWaitMessage();
        PumpMessages();
    }
};

// Measures with the font the wait window is expected to use, at the screen's own resolution, so
// the expected width holds on any machine. At 96 dots per inch, 8 points give a height of 11
// pixels; the minus sign asks for character height and not cell height.
int SansSerifTextWidth(const std::wstring& text) {
    const HDC screen = ::GetDC(nullptr);
    const HFONT font = ::CreateFontW(-::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    const HGDIOBJ previous = ::SelectObject(screen, font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return size.cx;
}

TEST_F(KyrWaitWindowsTest, WaitWindowIsTheTextWidthPlusSixtyCentredAndGoesAwayOnClose) {
    Library().ShowWaitMessage("Recherche des fichiers en cours, veuillez patienter...");
    const HWND wait = ::FindWindowW(L"KyrWaitForm", nullptr);
    ASSERT_NE(wait, nullptr);
    EXPECT_TRUE(::IsWindowVisible(wait));
    EXPECT_NE(::GetWindowLongW(wait, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    RECT bounds{};
    ::GetWindowRect(wait, &bounds);
    // The text alone plus 60 pixels, whatever width the font gives it.
    const int expectedWidth = SansSerifTextWidth(L"Recherche des fichiers en cours, veuillez patienter...") + 60;
    EXPECT_EQ(bounds.right - bounds.left, expectedWidth);
    EXPECT_EQ(bounds.bottom - bounds.top, 48);
    // Centred on the primary screen: on one 1024 pixels wide, a window of 324 would start at 350.
    EXPECT_EQ(bounds.left, (::GetSystemMetrics(SM_CXSCREEN) - expectedWidth) / 2);
    EXPECT_EQ(bounds.top, (::GetSystemMetrics(SM_CYSCREEN) - 48) / 2);

    Library().CloseWaitMessage();
    EXPECT_FALSE(::IsWindowVisible(wait)) << "hidden at once";
    EXPECT_TRUE(::IsWindow(wait)) << "destroyed only when the message loop runs";
    PumpMessages();
    EXPECT_FALSE(::IsWindow(wait));
    Library().CloseWaitMessage();  // nothing left to close: does nothing
}

// The library's windows belong to the library: their classes are registered under its module, never under the
// program's, whose own classes of the same names they would otherwise take or be taken by.
TEST_F(KyrWaitWindowsTest, TheWindowClassesAreTheLibrarysOwn) {
    Library().ShowWaitMessage("Patientez...");
    const HWND wait = ::FindWindowW(L"KyrWaitForm", nullptr);
    ASSERT_NE(wait, nullptr);
    // Reads the module from the class itself, which shows who registered it, not who created the
    // window.
    EXPECT_EQ(reinterpret_cast<HMODULE>(::GetClassLongPtrW(wait, GCLP_HMODULE)), Library().module);
    WNDCLASSEXW windowClass{sizeof(windowClass)};
    // Both lookups use the same name: it must be unknown under the program's module and known
    // under the library's.
    EXPECT_FALSE(::GetClassInfoExW(::GetModuleHandleW(nullptr), L"KyrWaitForm", &windowClass));
    EXPECT_TRUE(::GetClassInfoExW(Library().module, L"KyrWaitForm", &windowClass));
}

class KyrProgressWindowTest : public KyrWaitWindowsTest {
protected:
    void SetUp() override {
        KyrWaitWindowsTest::SetUp();
        window_ =
            Library().ShowProgressWaitMessage("Copie", "Copie des fichiers...", ::LoadIconW(nullptr, IDI_WARNING));
        ASSERT_NE(window_, nullptr);
        bar_ = ChildOfClass(window_, L"KyrProgressBar");
        ASSERT_NE(bar_, nullptr);
    }
    // The progress window is closed before the base class pumps messages, so that one pump
    // destroys it along with any wait window. A test may have closed it already; a stale handle is
    // just refused.
    void TearDown() override {
        Library().CloseProgressWaitMessage(window_);
        KyrWaitWindowsTest::TearDown();
    }

    HWND window_ = nullptr;
    HWND bar_ = nullptr;
};

TEST_F(KyrProgressWindowTest, ShowsCaptionDescriptionAndBarAtTheirPlaces) {
    EXPECT_EQ(TextOf(window_), L"Copie");
    EXPECT_TRUE(::IsWindowVisible(window_));
    EXPECT_NE(::GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    RECT client{};
    ::GetClientRect(window_, &client);
    EXPECT_EQ(client.right, 342);
    EXPECT_EQ(client.bottom, 106);
    const HWND description = ChildOfClass(window_, L"Static");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(TextOf(description), L"Copie des fichiers...");
    const RECT descriptionPlace = PlaceOf(description);
    EXPECT_EQ(descriptionPlace.left, 56);
    EXPECT_EQ(descriptionPlace.top, 11);
    const RECT barPlace = PlaceOf(bar_);
    // Written as place plus size: 269 by 19 pixels at 56, 74, so the right edge is 325 and the
    // bottom 93.
    const RECT expectedBar{56, 74, 56 + 269, 74 + 19};
    EXPECT_TRUE(::EqualRect(&barPlace, &expectedBar)) << barPlace.left << "," << barPlace.top;
}

TEST_F(KyrProgressWindowTest, TheUserCannotCloseIt) {
    // The greyed menu entry is only half of it: the posted messages below bypass the menu, and the
    // window must ignore them as well.
    const UINT state = ::GetMenuState(::GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND);
    EXPECT_NE(state & MF_GRAYED, 0u);
    ::PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
    PumpMessages();
    EXPECT_TRUE(::IsWindowVisible(window_));
}

TEST_F(KyrProgressWindowTest, ProgressFillsItsShareOfTheBar) {
    // The bar is 269 wide with a border of 2: 265 pixels of range.
    struct Case {
        const char* label;
        int start, end, maxValue;
        int firstX, lastX;
    } const cases[] = {
        {"the left half", 0, 250, 500, 2, 133},
        {"a fifth to two fifths", 100, 200, 500, 55, 107},
        {"a negative maximum counts as positive", 0, 5, -10, 2, 133},
    };
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    for (const Case& c : cases) {
        Library().SetProgressWaitMessageProgress(c.start, c.end, c.maxValue);
        // Row 9 is the middle of a bar 19 pixels high, well clear of its border.
        const std::vector<int> filled = ColumnsOfColour(bar_, 9, highlight);
        // Has to stop the test here, because front and back of an empty vector are undefined.
        ASSERT_FALSE(filled.empty()) << c.label;
        EXPECT_EQ(filled.front(), c.firstX) << c.label;
        EXPECT_EQ(filled.back(), c.lastX) << c.label;
        // As many columns as lie between the first and the last means that there is no gap.
        EXPECT_EQ(filled.size(), static_cast<std::size_t>(c.lastX - c.firstX + 1)) << c.label << ": not one range";
    }
}

TEST_F(KyrProgressWindowTest, OnlyTheCurrentHandleCloses) {
    EXPECT_FALSE(Library().CloseProgressWaitMessage(nullptr));
    // A real window of the library, but not the progress window itself, so it must be refused too.
    EXPECT_FALSE(Library().CloseProgressWaitMessage(bar_));
    EXPECT_TRUE(::IsWindowVisible(window_));
    EXPECT_TRUE(Library().CloseProgressWaitMessage(window_));
    EXPECT_FALSE(::IsWindowVisible(window_));
    // The window still exists here, only hidden, since no messages have been pumped. The library
    // must have forgotten it when it closed it, not when it was destroyed.
    EXPECT_FALSE(Library().CloseProgressWaitMessage(window_)) << "a stale handle";
    PumpMessages();
    EXPECT_FALSE(::IsWindow(window_));
    EXPECT_FALSE(Library().CloseProgressWaitMessage(window_));
    Library().SetProgressWaitMessageProgress(0, 10, 10);  // no window: does nothing
}

}  // namespace
}  // namespace quillon::sharedlib::testing
