/*
 * Checks the editor as a window: its answers to edit control messages, what it paints, how it
 * takes the mouse, and how its scroll bars and system caret follow the text. Painting tests load
 * text, take cell rectangles with CellsOf, then count pixels of one colour inside them. A count
 * above zero shows that the colour is there; zero shows that it did not spill over. Mouse tests
 * use the same rectangles to aim their clicks. CellsOf moves the caret, so rectangles come before
 * the state under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "core/syntax/token_styles.h"
#include "editor_fixture.h"

namespace quillon::editor::testing {
namespace {

TEST_F(EditorTest, EditControlMessagesAnswerWithCrLfOffsets) {
    ::SendMessageW(Hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"rem \u00E9\r\nab\ncd"));
    // The lone LF after "ab" is stored as CR LF, which the offsets below depend on.
    EXPECT_EQ(editor_.Text(), "rem \xE9\r\nab\r\ncd");
    EXPECT_TRUE(::SendMessageW(Hwnd(), EM_GETMODIFY, 0, 0)) << "another program's text is an edit";
    struct Case {
        const char* label;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT expected;
    } const cases[] = {
        {"text length", WM_GETTEXTLENGTH, 0, 0, 13},
        {"line count", EM_GETLINECOUNT, 0, 0, 3},
        {"index of line 2", EM_LINEINDEX, 1, 0, 7},
        {"index of line 3", EM_LINEINDEX, 2, 0, 11},
        {"index past the last line", EM_LINEINDEX, 3, 0, -1},
        {"line of offset 8", EM_LINEFROMCHAR, 8, 0, 1},
        {"line of an offset inside CR LF", EM_LINEFROMCHAR, 6, 0, 0},
        {"another program's text can be undone", EM_CANUNDO, 0, 0, TRUE},
    };
    for (const auto& c : cases) {
        const LRESULT actual = ::SendMessageW(Hwnd(), c.message, c.wParam, c.lParam);
        EXPECT_EQ(actual, c.expected) << c.label;
    }

    ::SendMessageW(Hwnd(), EM_SETSEL, 7, 9);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 7u);
    EXPECT_EQ(end, 9u);
    EXPECT_EQ(editor_.SelectedText(), "ab");
    ::SendMessageW(Hwnd(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\u0153"));
    EXPECT_EQ(editor_.Text(), "rem \xE9\r\n\x9C\r\ncd");
    EXPECT_TRUE(::SendMessageW(Hwnd(), EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(::SendMessageW(Hwnd(), EM_CANUNDO, 0, 0));
    ::SendMessageW(Hwnd(), EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(editor_.IsModified());
    ::SendMessageW(Hwnd(), EM_UNDO, 0, 0);
    EXPECT_EQ(editor_.Text(), "rem \xE9\r\nab\r\ncd");

    wchar_t wide[32] = {};
    // The returned length leaves out the terminating null, so it agrees with WM_GETTEXTLENGTH.
    EXPECT_EQ(::SendMessageW(Hwnd(), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(wide)), 13);
    EXPECT_EQ(std::wstring(wide), L"rem \u00E9\r\nab\r\ncd");
    char ansi[32] = {};
    ::SendMessageA(Hwnd(), WM_GETTEXT, 32, reinterpret_cast<LPARAM>(ansi));
    EXPECT_EQ(std::string(ansi), "rem \xE9\r\nab\r\ncd") << "the ANSI form is code page 1252";
    ::SendMessageW(Hwnd(), EM_SETSEL, 0, -1);
    EXPECT_EQ(editor_.SelectedText(), "rem \xE9\r\nab\r\ncd");
}

TEST_F(EditorTest, TextSetByAnotherProgramIsOneUndoableEditThatKeepsTheHistory) {
    editor_.LoadText("@echo off");
    ::SendMessageW(Hwnd(), WM_CHAR, L'x', 0);
    // Clearing the flag after the typed x means that the check below can only pass if WM_SETTEXT
    // itself marks the text as modified.
    editor_.SetModified(false);

    ::SendMessageW(Hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"rem \u00E9crit\r\npar un autre"));

    // The literal is split because a hex escape takes every hex digit that follows: joined, the c
    // of "crit" would become part of the byte's value.
    EXPECT_EQ(editor_.Text(),
              "rem \xE9"
              "crit\r\npar un autre");
    EXPECT_TRUE(editor_.IsModified()) << "the title must show the text differs from the file";
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), "x@echo off") << "one undo brings the text back";
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), "@echo off") << "the history before it is kept";
}

TEST_F(EditorTest, PaintedLinesCarryTheHighlighterColours) {
    editor_.LoadText("set x=%chemin%\r\nrem un commentaire");
    const auto& styles = syntax::DefaultBatchStyles();
    const COLORREF variable = syntax::StyleOf(styles, syntax::TokenKind::Variable).foreground.ToColorRef();
    const COLORREF comment = syntax::StyleOf(styles, syntax::TokenKind::Comment).foreground.ToColorRef();
    // %chemin% fills columns 7 to 14, and the end column given to CellsOf is exclusive.
    EXPECT_GT(PaintedPixelsOf(CellsOf(1, 7, 15), variable), 0) << "no variable colour under %chemin%";
    EXPECT_EQ(PaintedPixelsOf(CellsOf(1, 1, 4), variable), 0) << "variable colour under set";
    EXPECT_GT(PaintedPixelsOf(CellsOf(2, 5, 19), comment), 0) << "no comment colour under the rem line";
}

TEST_F(EditorTest, SpecialLineColoursAreAskedForPaintedLinesAndUsed) {
    editor_.LoadText("echo a\r\necho b\r\necho c");
    std::set<int> asked;
    constexpr COLORREF kMaroon = RGB(128, 0, 0);
    editor_.Events().specialLineColors = [&](int line) {
        asked.insert(line);
        LineColors colors;
        if (line == 2) {
            colors.foreground = RGB(255, 255, 255);
            colors.background = kMaroon;
        }
        return colors;
    };
    const RECT secondLine = CellsOf(2, 1, 7);
    const RECT firstLine = CellsOf(1, 1, 7);
    EXPECT_GT(PaintedPixelsOf(secondLine, kMaroon), 0);
    EXPECT_EQ(PaintedPixelsOf(firstLine, kMaroon), 0);
    EXPECT_TRUE(asked.count(1) && asked.count(2) && asked.count(3)) << "asked for " << asked.size() << " lines";
}

TEST_F(EditorTest, BreakpointShowsAsARedMarkInTheGutter) {
    editor_.LoadText("echo a\r\necho b");
    const RECT firstRow = CellsOf(1, 1, 2);
    // The gutter is what lies between the window's left edge and the first text column, at the
    // height of the row.
    const RECT gutter{0, firstRow.top, firstRow.left, firstRow.bottom};
    // A zero count before the breakpoint is set proves that the red found afterwards comes from
    // the mark.
    EXPECT_EQ(PaintedPixelsOf(gutter, RGB(200, 0, 0)), 0);
    editor_.SetBreakpoint(1, true);
    EXPECT_GT(PaintedPixelsOf(gutter, RGB(200, 0, 0)), 0);
}

// A paint fills the backgrounds, then draws all the text, then the gutter: the selection's text and the gutter's
// numbers and marks must still show over what was drawn before them.
TEST_F(EditorTest, SelectionGutterNumbersAndBookmarksShowOverTheText) {
    editor_.LoadText("echo %chemin% fin\r\necho b");
    const auto& styles = syntax::DefaultBatchStyles();
    const COLORREF variable = syntax::StyleOf(styles, syntax::TokenKind::Variable).foreground.ToColorRef();
    const COLORREF keyword = syntax::StyleOf(styles, syntax::TokenKind::Keyword).foreground.ToColorRef();
    // The rectangles are taken before SetSelection, since CellsOf places the caret and the
    // selection must be the last thing set before painting.
    const RECT command = CellsOf(1, 1, 5);
    const RECT word = CellsOf(1, 6, 14);
    const RECT second = CellsOf(2, 1, 2);
    const RECT firstGutter{0, command.top, command.left, command.bottom};
    const RECT secondGutter{0, second.top, second.left, second.bottom};
    editor_.ToggleBookmark(3, 2);
    // The bold command selected, the variable left out.
    editor_.SetSelection({{0, 0}, {0, 4}, false});
    const struct {
        const char* label;
        RECT area;
        COLORREF colour;
        bool expected;
    } cases[] = {
        {"selected command in the selection's text colour", command, ::GetSysColor(COLOR_HIGHLIGHTTEXT), true},
        {"selected command still in its own ink", command, keyword, false},
        {"variable left out of the selection keeps its colour", word, variable, true},
        {"band over the variable left out of the selection", word, ::GetSysColor(COLOR_HIGHLIGHT), false},
        {"line number", firstGutter, RGB(110, 110, 110), true},
        {"bookmark box", secondGutter, RGB(0, 90, 170), true},
        {"bookmark digit", secondGutter, RGB(255, 255, 255), true},
    };
    // Selected text must change to the highlight text colour, so its own ink counts zero, while
    // the variable outside keeps its colour and gets no band.
    for (const auto& c : cases) {
        const int pixels = PaintedPixelsOf(c.area, c.colour);
        EXPECT_EQ(pixels > 0, c.expected) << c.label << ": " << pixels << " pixels";
    }
}

TEST_F(EditorTest, GutterClickReportsItsLineAndRightClickItsPosition) {
    editor_.LoadText("a\r\nb\r\nc");
    int clicked = 0;
    POINT rightAt{-1, -1};
    editor_.Events().gutterClick = [&](int line) { clicked = line; };
    editor_.Events().rightButtonDown = [&](POINT at) { rightAt = at; };
    const RECT third = CellsOf(3, 1, 2);
    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, third.top + 2));
    ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(3, third.top + 2));
    EXPECT_EQ(clicked, 3);
    ::SendMessageW(Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(120, 30));
    EXPECT_EQ(rightAt.x, 120);
    EXPECT_EQ(rightAt.y, 30);
}

TEST_F(EditorTest, MouseClickPlacesTheCaretInVirtualSpaceAndDoubleClickSelectsAWord) {
    editor_.LoadText("goto fin\r\n");
    // "goto fin" ends at column 9, so column 10 is a cell with no character behind it. The click
    // lands one pixel inside the cell, near its left edge, so that the caret goes to that edge and
    // not to the next one.
    const RECT cells = CellsOf(1, 10, 11);
    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cells.left + 1, cells.top + 2));
    ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(cells.left + 1, cells.top + 2));
    EXPECT_EQ(editor_.CaretColumn(), 10);
    const RECT word = CellsOf(1, 6, 7);
    ::SendMessageW(Hwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(word.left + 2, word.top + 2));
    ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(word.left + 2, word.top + 2));
    EXPECT_EQ(editor_.SelectedText(), "fin");
}

TEST_F(EditorTest, TypingInvalidatesOnlyTheChangedLine) {
    editor_.LoadText("echo a\r\necho b\r\necho c\r\necho d");
    const RECT second = CellsOf(2, 1, 2);
    editor_.SetCaret(2, 7);
    ::ValidateRect(Hwnd(), nullptr);
    Type(L"x");
    RECT dirty{};
    ASSERT_TRUE(::GetUpdateRect(Hwnd(), &dirty, FALSE));
    EXPECT_EQ(dirty.top, second.top);
    EXPECT_EQ(dirty.bottom, second.bottom) << "from " << dirty.top << " to " << dirty.bottom;
}

TEST_F(EditorTest, MouseDragSelectsAndAltDragSelectsAColumn) {
    editor_.LoadText("abcdef\r\nghijkl");
    const RECT from = CellsOf(1, 2, 3);
    const RECT to = CellsOf(2, 4, 5);
    ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.left + 1, from.top + 2));
    ::SendMessageW(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.left + 1, to.top + 2));
    ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(to.left + 1, to.top + 2));
    EXPECT_EQ(editor_.SelectedText(), "bcdef\r\nghi");
    {
        // Mouse messages carry flags for Ctrl and Shift but none for Alt, so Alt has to be held in
        // the thread's keyboard state during the whole drag.
        HeldKeys alt(false, false, true);
        ::SendMessageW(Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.left + 1, from.top + 2));
        ::SendMessageW(Hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.left + 1, to.top + 2));
        ::SendMessageW(Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(to.left + 1, to.top + 2));
    }
    EXPECT_TRUE(editor_.Selection().isColumn);
    // The same two points now bound a rectangle of columns 2 and 3 on both lines.
    EXPECT_EQ(editor_.SelectedText(), "bc\r\nhi");
}

// A caret move that comes with a repaint is made during that paint: once painted, the system caret stands where the
// editor shows its caret, whether the move came with a paint or not.
TEST_F(EditorTest, SystemCaretEndsWhereTheCaretShows) {
    std::string text;
    // Two hundred lines are more than the 400-pixel window shows, so the page keys and scroll
    // messages really scroll.
    for (int line = 0; line < 200; ++line)
        text += "echo ligne\r\n";
    editor_.LoadText(text);
    // The system caret belongs to the window with the focus; without it the positions compared
    // below would mean nothing.
    ASSERT_EQ(::GetFocus(), Hwnd());
    const struct {
        const char* label;
        std::function<void()> act;
    } cases[] = {
        {"Page Down", [&] { Key(VK_NEXT); }},
        {"Ctrl+End", [&] { Key(VK_END, true); }},
        {"Up, nothing to repaint", [&] { Key(VK_UP); }},
        {"line scroll", [&] { ::SendMessageW(Hwnd(), WM_VSCROLL, SB_LINEUP, 0); }},
        {"page scroll", [&] { ::SendMessageW(Hwnd(), WM_VSCROLL, SB_PAGEUP, 0); }},
        {"Ctrl+Home", [&] { Key(VK_HOME, true); }},
    };
    // The cases run in order on one editor, and each starts where the one before left it: Up needs
    // the caret at the end, and the scrolls need lines above. The update before the action clears
    // pending paint, and the one after it carries out the paint that may move the caret.
    for (const auto& c : cases) {
        ::UpdateWindow(Hwnd());
        c.act();
        ::UpdateWindow(Hwnd());
        POINT shown{};
        ::GetCaretPos(&shown);
        const POINT expected = editor_.CaretXY();
        EXPECT_EQ(shown.y, expected.y) << c.label;
        EXPECT_EQ(shown.x, expected.x) << c.label;
    }
}

TEST_F(EditorTest, VerticalScrollBarCoversMoreThan65535Lines) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "echo ligne\r\n";
    editor_.LoadText(text);
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    ASSERT_TRUE(::GetScrollInfo(Hwnd(), SB_VERT, &info));
    // The range starts at 0, so 100,000 lines end at 99,999, a value that 16 bits cannot hold.
    EXPECT_EQ(info.nMax, 99999);
    editor_.SetCaret(90000, 1);
    EXPECT_LE(editor_.TopLine(), 90000);
    EXPECT_GT(editor_.TopLine() + editor_.VisibleLineCount(), 90000);
    info.fMask = SIF_POS;
    ASSERT_TRUE(::GetScrollInfo(Hwnd(), SB_VERT, &info));
    // The bar's position counts from 0 and TopLine from 1. The full position comes from
    // GetScrollInfo, since scroll messages carry only 16 bits of it.
    EXPECT_EQ(info.nPos, editor_.TopLine() - 1);
    editor_.SetCaret(100000, 1);
    Key(VK_HOME, true);
    EXPECT_EQ(editor_.TopLine(), 1);
}

TEST_F(EditorTest, HorizontalBarEndsShowTheStartAndTheEndOfItsRange) {
    editor_.LoadText("echo court\r\n");
    const auto position = [this] {
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        ::GetScrollInfo(Hwnd(), SB_HORZ, &info);
        // A bar with a page size cannot reach nMax: its last position is nMax - nPage + 1. A range
        // of 0 to 99 with a page of 20 stops at 80.
        return std::pair{info.nPos, info.nMax - static_cast<int>(info.nPage) + 1};
    };
    ::SendMessageW(Hwnd(), WM_HSCROLL, SB_RIGHT, 0);
    const auto [atEnd, lastPosition] = position();
    EXPECT_EQ(atEnd, lastPosition);
    // A second press stays there instead of running on past the range.
    ::SendMessageW(Hwnd(), WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(position().first, lastPosition);
    ::SendMessageW(Hwnd(), WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(position().first, 0);
}

}  // namespace
}  // namespace quillon::editor::testing
