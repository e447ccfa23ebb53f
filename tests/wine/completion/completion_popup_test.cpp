/*
 * Drives a completion popup through real windows and checks what it lists, how keys, clicks and
 * end characters act on the selection, where it opens and what it paints. The fixture opens it
 * over a focused owner window, while two callbacks record chosen texts and closings for the tests
 * to read. Expected results are mostly positions in one fixed list of twelve entries. Keys and
 * characters are handed to the popup by calls, because the focus has to stay with the owner.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "editor/completion_popup.h"
#include "platform/unique_handle.h"
#include "uikit/gdi_scope.h"
#include "uikit/window.h"

namespace quillon::editor {
namespace {

using completion::CompletionEntry;
using completion::CompletionList;
using Indexes = std::vector<std::size_t>;

constexpr wchar_t kOwnerClass[] = L"QuillonCompletionTestOwner";

// The source literals are UTF-8 but the entries hold Windows-1252 bytes, so é shrinks from two
// bytes to the single byte E9. Tabs in the shown line separate category, shown form and
// description.
CompletionEntry Entry(const char* utf8ShownLine, const char* utf8InsertText) {
    return {encoding::Utf8ToCp1252(utf8ShownLine), encoding::Utf8ToCp1252(utf8InsertText)};
}

// Tests name entries by their position here, counted from 0: the ECHO forms are 4 to 8 and %TEMP%
// is 11. Moving or inserting a line shifts those numbers, and the count of twelve decides the
// scrolling expectations.
CompletionList TestList() {
    return CompletionList({
        Entry("Commande Batch\t@\t  Désactivé l'écho pour la commande à sa gauche", "@"),
        Entry("Commande Batch\t:EOF\t  Insère le label de fin du fichier", ":EOF"),
        Entry("Commande MS-DOS\tCLS\tEfface l'écran", "cls"),
        Entry("Commande MS-DOS\tDIR\tListe les fichiers", "dir"),
        Entry("Commande Batch\tECHO OFF\tDésactive l'écho", "echo off"),
        Entry("Commande Batch\tECHO ON\tActive l'écho", "echo on"),
        Entry("Commande Batch\tECHO [TEXTE]\tAffiche [Texte]", "echo [Texte]"),
        Entry("Commande Batch\tECHO.\tAffiche une ligne vide", "echo."),
        Entry("Commande Batch\tECHO\tIndique si l'écho est actif", "echo"),
        Entry("Commande Batch\tGOTO\tVa au label indiqué", "goto"),
        Entry("Commande Windows NT\tSETLOCAL\tCommence des variables locales", "setlocal"),
        Entry("Variable d'env.\t%TEMP%\tDossier temporaire", "%temp%"),
    });
}

// Takes the foreground and the keyboard focus, which the focus test needs in order to notice the
// popup taking them away.
class OwnerWindow : public uikit::Window {
public:
    OwnerWindow() {
        RegisterWindowClass(kOwnerClass);
        uikit::WindowCreation creation;
        creation.className = kOwnerClass;
        creation.title = L"Éditeur";
        creation.x = 50;
        creation.y = 50;
        creation.width = 800;
        creation.height = 600;
        Create(creation);
        ::ShowWindow(Handle(), SW_SHOW);
        ::SetForegroundWindow(Handle());
        ::SetFocus(Handle());
    }
};

void PumpPendingMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

class CompletionPopupTest : public ::testing::Test {
protected:
    // owner_ is declared before popup_, so its window exists when the popup is created and
    // outlives it. The default settings give the 650 pixels and eight rows that the size and
    // paging tests expect.
    CompletionPopupTest() : popup_(owner_.Handle(), completion::CompletionSettings{}) {
        popup_.SetEntries(TestList());
        popup_.onChoose = [this](const CompletionEntry& entry) { chosen_.push_back(entry.insertText); };
        popup_.onClose = [this] { ++closes_; };
    }

    // Show places the popup on the screen, so the point is converted from the owner's client area
    // first. The 16 is the line height to clear when the popup has to open above the caret.
    bool Open(const char* word) {
        POINT belowCaret{100, 120};
        ::ClientToScreen(owner_.Handle(), &belowCaret);
        const bool shown = popup_.Show(belowCaret, word, 16);
        PumpPendingMessages();
        return shown;
    }

    // Without a selection the result is 999, a position that no entry has, so the comparison fails
    // instead of throwing.
    std::size_t Selected() const { return popup_.SelectedEntryIndex().value_or(999); }

    OwnerWindow owner_;
    CompletionPopup popup_;
    std::vector<std::string> chosen_;
    int closes_ = 0;
};

TEST_F(CompletionPopupTest, ListsTheEntriesMatchingTheWordAsItChanges) {
    ASSERT_TRUE(Open(""));
    EXPECT_EQ(popup_.ListedEntries().size(), 12u) << "an empty word lists every entry";
    // The words narrow and then widen the filter: "echo o" leaves 4 and 5, and "echo" must bring
    // back all five, which fails if filtering starts from the rows already listed. Case is ignored
    // but the trailing blank counts, so "ECHO " drops "echo." and plain "echo".
    const struct {
        const char* word;
        Indexes listed;
    } steps[] = {
        {"e", {4, 5, 6, 7, 8}}, {"ECHO ", {4, 5, 6}}, {"echo o", {4, 5}}, {"echo", {4, 5, 6, 7, 8}}, {"%T", {11}},
    };
    for (const auto& step : steps) {
        popup_.UpdateFilter(step.word);
        EXPECT_TRUE(popup_.IsOpen()) << step.word;
        EXPECT_EQ(popup_.ListedEntries(), step.listed) << "word \"" << step.word << "\"";
        EXPECT_EQ(Selected(), step.listed.front()) << "refiltering selects the first match for \"" << step.word << "\"";
    }
    EXPECT_EQ(closes_, 0);
}

TEST_F(CompletionPopupTest, ClosesWhenNothingMatchesAndDoesNotOpenForSuchAWord) {
    ASSERT_TRUE(Open("ec"));
    popup_.UpdateFilter("ecx");
    EXPECT_FALSE(popup_.IsOpen());
    EXPECT_EQ(closes_, 1);
    EXPECT_TRUE(chosen_.empty());

    EXPECT_FALSE(Open("zz"));
    EXPECT_FALSE(popup_.IsOpen());
    // This word matches five entries, so the list stays closed because it was closed, not for lack
    // of matches.
    popup_.UpdateFilter("e");
    EXPECT_FALSE(popup_.IsOpen()) << "refiltering a closed list does not open it";
}

TEST_F(CompletionPopupTest, KeysMoveTheSelectionWithinTheList) {
    ASSERT_TRUE(Open(""));
    // Each step continues from the previous one. With eight rows visible, paging down from 1
    // selects 9 and the top row becomes 9 - 8 + 1 = 2; End selects 11 with top 12 - 8 = 4. Paging
    // up from 11 selects 3, which lies above the top row, so the top follows. Down on the last
    // entry and Up on the first change nothing but still count as handled.
    const struct {
        UINT key;
        std::size_t selected;
        std::size_t top;
    } steps[] = {
        {VK_DOWN, 1, 0},  {VK_DOWN, 2, 0},  {VK_UP, 1, 0},   {VK_NEXT, 9, 2}, {VK_END, 11, 4},
        {VK_DOWN, 11, 4}, {VK_PRIOR, 3, 3}, {VK_HOME, 0, 0}, {VK_UP, 0, 0},
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(popup_.HandleKey(step.key)) << "key " << step.key;
        EXPECT_EQ(Selected(), step.selected) << "after key " << step.key;
        EXPECT_EQ(popup_.TopRow(), step.top) << "after key " << step.key;
    }
    EXPECT_FALSE(popup_.HandleKey('A')) << "letters are the editor's";
    EXPECT_FALSE(popup_.HandleKey(VK_LEFT));
    EXPECT_TRUE(popup_.IsOpen());
}

TEST_F(CompletionPopupTest, EnterTabAndEndCharactersChooseTheSelectedEntry) {
    const struct {
        const char* label;
        UINT key;
        char endCharacter;
    } ways[] = {
        {"Enter", VK_RETURN, 0}, {"Tab", VK_TAB, 0}, {"blank", 0, ' '}, {"dot", 0, '.'}, {"parenthesis", 0, '('},
    };
    for (const auto& way : ways) {
        // One popup serves all the ways, so the records are cleared each time. Opening on "echo"
        // selects entry 4 and Down moves to 5, which shows that the current selection is chosen
        // and not simply the first match.
        chosen_.clear();
        closes_ = 0;
        ASSERT_TRUE(Open("echo")) << way.label;
        popup_.HandleKey(VK_DOWN);
        const bool handled = way.key != 0 ? popup_.HandleKey(way.key) : popup_.ChooseOnEndCharacter(way.endCharacter);
        EXPECT_TRUE(handled) << way.label;
        EXPECT_EQ(chosen_, std::vector<std::string>{"echo on"}) << way.label;
        EXPECT_EQ(closes_, 1) << way.label;
        EXPECT_FALSE(popup_.IsOpen()) << way.label;
    }
}

TEST_F(CompletionPopupTest, OtherCharactersAndClosedListsChooseNothing) {
    ASSERT_TRUE(Open("e"));
    EXPECT_FALSE(popup_.ChooseOnEndCharacter('c'));
    EXPECT_FALSE(popup_.ChooseOnEndCharacter('%'));
    EXPECT_TRUE(popup_.IsOpen());
    popup_.Close();
    EXPECT_FALSE(popup_.ChooseOnEndCharacter(' '));
    EXPECT_FALSE(popup_.HandleKey(VK_RETURN));
    EXPECT_TRUE(chosen_.empty());
}

TEST_F(CompletionPopupTest, EscapeClosesWithoutChoosing) {
    ASSERT_TRUE(Open("e"));
    EXPECT_TRUE(popup_.HandleKey(VK_ESCAPE));
    EXPECT_FALSE(popup_.IsOpen());
    EXPECT_FALSE(::IsWindowVisible(popup_.Handle()));
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(closes_, 1);
}

TEST_F(CompletionPopupTest, ClickSelectsAndDoubleClickChoosesTheRowUnderTheMouse) {
    ASSERT_TRUE(Open("echo"));
    // This is the middle of row 2 in client coordinates; with entries 4 to 8 listed, that row
    // holds entry 6. SendMessage returns after the window procedure has run, so no pumping is
    // needed.
    const int thirdRowY = popup_.RowHeight() * 2 + popup_.RowHeight() / 2;
    ::SendMessageW(popup_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, thirdRowY));
    ::SendMessageW(popup_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, thirdRowY));
    EXPECT_EQ(Selected(), 6u);
    EXPECT_TRUE(chosen_.empty()) << "a single click only selects";

    const int belowTheRowsY = popup_.RowHeight() * 6 + 2;
    ::SendMessageW(popup_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, belowTheRowsY));
    EXPECT_EQ(Selected(), 6u) << "a click below the last row changes nothing";

    // Entry 6 is still selected, yet row 1 holds entry 5: the mouse position decides what is
    // chosen, not the earlier selection.
    const int secondRowY = popup_.RowHeight() + 1;
    ::SendMessageW(popup_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, secondRowY));
    EXPECT_EQ(chosen_, std::vector<std::string>{"echo on"});
    EXPECT_FALSE(popup_.IsOpen());
}

TEST_F(CompletionPopupTest, TheOwnerKeepsTheFocusAndStaysActiveWhenTheListIsClicked) {
    ASSERT_EQ(::GetFocus(), owner_.Handle()) << "the test needs a focused owner";
    ASSERT_TRUE(Open(""));
    EXPECT_EQ(::GetFocus(), owner_.Handle()) << "opening the list";
    EXPECT_EQ(::GetActiveWindow(), owner_.Handle());

    // Messages sent straight to the popup would bypass the activation Windows performs on a mouse
    // press, so this click goes through system input. The cursor is placed inside the second row,
    // in screen coordinates.
    RECT popupRect{};
    ::GetWindowRect(popup_.Handle(), &popupRect);
    ::SetCursorPos(popupRect.left + 30, popupRect.top + popup_.RowHeight() + popup_.RowHeight() / 2 + 1);
    INPUT clicks[2]{};
    clicks[0].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, clicks, sizeof(INPUT));
    // SendInput only queues the events, so the test waits up to ten rounds of at most 50 ms for
    // the click to take effect.
    for (int i = 0; i < 10 && Selected() != 1; ++i) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpPendingMessages();
    }
    EXPECT_EQ(Selected(), 1u) << "the real click reached the second row";
    EXPECT_EQ(::GetFocus(), owner_.Handle()) << "after a click in the list";
    EXPECT_EQ(::GetActiveWindow(), owner_.Handle());
}

TEST_F(CompletionPopupTest, OpensBesideTheCaretWithTheConfiguredSize) {
    POINT belowCaret{100, 120};
    ::ClientToScreen(owner_.Handle(), &belowCaret);
    ASSERT_TRUE(Open(""));
    RECT rect{};
    ::GetWindowRect(popup_.Handle(), &rect);
    EXPECT_EQ(rect.left, belowCaret.x);
    EXPECT_EQ(rect.top, belowCaret.y);
    // The configured width covers the whole window, borders included, while the height is checked
    // on the client area, which must hold whole rows.
    EXPECT_EQ(rect.right - rect.left, 650);
    RECT client{};
    ::GetClientRect(popup_.Handle(), &client);
    EXPECT_EQ(client.bottom, popup_.RowHeight() * 8) << "eight rows visible";
    EXPECT_NE(::GetWindowLongW(popup_.Handle(), GWL_STYLE) & WS_VSCROLL, 0);
    EXPECT_EQ(::GetWindow(popup_.Handle(), GW_OWNER), owner_.Handle());
}

TEST_F(CompletionPopupTest, OpensAboveTheCaretLineWhenThereIsNoRoomBelow) {
    const RECT work = [] {
        RECT r{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
        return r;
    }();
    // Only 20 pixels remain below the anchor, too few for the list. If the work area ends at 1040,
    // the anchor is at 1020 and the popup must end at 1020 - 16 = 1004, leaving the caret line
    // uncovered.
    ASSERT_TRUE(popup_.Show(POINT{work.left + 10, work.bottom - 20}, "", 16));
    RECT rect{};
    ::GetWindowRect(popup_.Handle(), &rect);
    EXPECT_EQ(rect.bottom, work.bottom - 20 - 16);
}

TEST(CompletionPopupLayout, FirstColumnIsAsWideAsTheWidestCategoryByDefaultOrAsTheOwnerSets) {
    OwnerWindow owner;
    CompletionPopup measured(owner.Handle(), completion::CompletionSettings{});
    completion::CompletionSettings fixedSettings;
    fixedSettings.firstColumnWidth = 200;
    fixedSettings.visibleRows = 5;
    fixedSettings.width = 400;
    CompletionPopup fixed(owner.Handle(), fixedSettings);
    for (CompletionPopup* popup : {&measured, &fixed}) {
        popup->SetEntries(TestList());
        ASSERT_TRUE(popup->Show(POINT{60, 60}, "echo"));
    }

    const auto measuredRow = measured.RowLayout(0);
    ASSERT_TRUE(measuredRow);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const platform::FontHandle messageFont(::CreateFontIndirectW(&metrics.lfMessageFont));
    // The widest category belongs to entry 10, which the word "echo" filters out. The expected
    // width therefore holds only if the column is measured over the whole list and not just the
    // listed rows, and in the system's message font.
    SIZE widest{};
    {
        uikit::WindowDC dc(measured.Handle());
        uikit::ScopedSelectObject selectFont(dc.get(), messageFont.get());
        ::GetTextExtentPoint32W(dc.get(), L"Commande Windows NT", 19, &widest);
    }
    EXPECT_EQ(measuredRow->categoryRight - measuredRow->categoryX, widest.cx);

    const auto fixedRow = fixed.RowLayout(0);
    ASSERT_TRUE(fixedRow);
    EXPECT_EQ(fixedRow->categoryRight - fixedRow->categoryX, 200);
    EXPECT_GT(fixedRow->shownFormX, fixedRow->categoryRight);
    RECT rect{};
    ::GetWindowRect(fixed.Handle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 400);
    RECT client{};
    ::GetClientRect(fixed.Handle(), &client);
    EXPECT_EQ(client.bottom, fixed.RowHeight() * 5);
}

TEST_F(CompletionPopupTest, RowsShowTheThreeColumnsOfTheShownLine) {
    ASSERT_TRUE(Open("@"));
    const auto row = popup_.RowLayout(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->category, L"Commande Batch");
    EXPECT_EQ(row->shownForm, L"@");
    // The line is cut at its tabs without trimming, so the two blanks that start the description
    // survive.
    EXPECT_EQ(row->description, L"  Désactivé l'écho pour la commande à sa gauche");
    EXPECT_TRUE(row->selected);
    EXPECT_LT(row->shownFormX, row->descriptionX) << "the description follows the shown form";
    EXPECT_FALSE(popup_.RowLayout(1)) << "one entry listed";
}

// A device context from CreateCompatibleDC must be freed with DeleteDC, whereas ReleaseDC is for
// those obtained from a window.
struct MemoryDCTraits {
    static HDC Invalid() { return nullptr; }
    static bool IsValid(HDC h) { return h != nullptr; }
    static void Close(HDC h) { ::DeleteDC(h); }
};
using MemoryDC = platform::UniqueHandle<HDC, MemoryDCTraits>;

// Renders the list as WM_PAINT would, into a bitmap the test can read.
class PaintedList {
public:
    // The bitmap stays selected only while the popup draws, and GdiFlush completes batched drawing
    // before the pixels are read. They live in memory owned by bitmap_, so pixels_ is valid only
    // as long as that handle.
    explicit PaintedList(HWND popup) {
        ::GetClientRect(popup, &client_);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = client_.right;
        info.bmiHeader.biHeight = -client_.bottom;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_.reset(::CreateCompatibleDC(nullptr));
        bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        {
            uikit::ScopedSelectObject selectBitmap(dc_.get(), bitmap_.get());
            ::SendMessageW(popup, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_.get()), PRF_CLIENT);
            ::GdiFlush();
        }
        pixels_ = static_cast<const DWORD*>(bits);
    }
    COLORREF At(int x, int y) const {
        // Rows of 32-bit pixels have no padding, so y * width + x finds the pixel. The bitmap
        // keeps red in bits 16 to 23 but COLORREF keeps it in the lowest byte: 0x00FF8000 becomes
        // RGB(255, 128, 0).
        const DWORD bgr = pixels_[y * client_.right + x];
        return RGB((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    }
    // Pixels of the band [left, right) x [top, bottom) that differ from `background`.
    int CountOtherThan(COLORREF background, int left, int top, int right, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += At(x, y) != background ? 1 : 0;
        return count;
    }
    int Width() const { return client_.right; }
    int Height() const { return client_.bottom; }

private:
    RECT client_{};
    MemoryDC dc_;
    platform::BitmapHandle bitmap_;
    const DWORD* pixels_ = nullptr;
};

TEST_F(CompletionPopupTest, PaintsTheListedRowsWithTheSelectionHighlighted) {
    ASSERT_TRUE(Open("echo"));
    // With the selection moved to the second row, the first keeps the window colour as its
    // background, so pixels that differ from it there are text and not highlight.
    popup_.HandleKey(VK_DOWN);
    const PaintedList painted(popup_.Handle());
    const COLORREF window = ::GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    const int rowHeight = popup_.RowHeight();

    EXPECT_EQ(painted.At(1, rowHeight + rowHeight / 2), highlight) << "the selected second row";
    EXPECT_EQ(painted.At(1, rowHeight / 2), window) << "the first row is not selected";

    const auto first = popup_.RowLayout(0);
    ASSERT_TRUE(first);
    const struct {
        const char* column;
        int left;
        int right;
    } columns[] = {
        {"category", first->categoryX, first->categoryRight},
        {"shown form", first->shownFormX, first->descriptionX},
        {"description", first->descriptionX, painted.Width()},
    };
    for (const auto& column : columns) {
        EXPECT_GT(painted.CountOtherThan(window, column.left, 0, column.right, rowHeight), 0)
            << column.column << " text drawn in the first row";
    }
    EXPECT_EQ(painted.CountOtherThan(window, 0, rowHeight * 5, painted.Width(), painted.Height()), 0)
        << "nothing below the five listed rows";
}

}  // namespace
}  // namespace quillon::editor
