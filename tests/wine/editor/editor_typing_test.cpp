/*
 * Drives the editor with typed characters, keys and the clipboard, then compares the text, caret,
 * selection and events it ends with. LoadText gives a test its starting text and SetCaret its
 * place, both before the keys are sent. Lines and columns passed to SetCaret count from 1, and
 * text is compared as code page 1252 bytes with CR LF between lines. Messages are sent, not
 * posted, so results can be read as soon as Type or Key returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/syntax/token_styles.h"
#include "editor_fixture.h"

namespace quillon::editor::testing {
namespace {

TEST_F(EditorTest, TypedCharactersBecomeCp1252BytesIncludingAccentsAndTheLowQuote) {
    Type(L"echo \u00E9t\u00E9 \u201A");
    EXPECT_EQ(editor_.Text(), "echo \xE9t\xE9 \x82");
    // Ten characters became ten bytes, so the caret stands at column 11; with UTF-8 bytes the
    // accents would have pushed it further.
    EXPECT_EQ(editor_.CaretColumn(), 11);
    EXPECT_TRUE(editor_.IsModified());
}

TEST_F(EditorTest, KeyPressHandlerReplacesOrDropsTypedBytes) {
    // The handler gets the converted byte by reference: what it leaves there is inserted, and zero
    // drops the character. Thus "axc" gives "bc".
    editor_.Events().keyPress = [](char& typed) {
        if (typed == 'a')
            typed = 'b';
        else if (typed == 'x')
            typed = 0;
    };
    Type(L"axc");
    EXPECT_EQ(editor_.Text(), "bc");
}

// With "ab" and the caret at column 6, columns 3 to 5 are filled with three spaces before the x.
// Padding and character must leave together in one undo, and Ctrl+Shift+Z must bring both back.
TEST_F(EditorTest, TypingInVirtualSpacePadsTheLineAndOneUndoRestoresIt) {
    editor_.LoadText("ab");
    editor_.SetCaret(1, 6);
    EXPECT_EQ(editor_.CaretColumn(), 6) << "the caret stays past the end";
    EXPECT_EQ(editor_.Text(), "ab") << "placing the caret changes nothing";
    Type(L"x");
    EXPECT_EQ(editor_.Text(), "ab   x");
    Key(VK_ESCAPE);
    Key('Z', true);
    EXPECT_EQ(editor_.Text(), "ab");
    EXPECT_EQ(editor_.CaretColumn(), 6) << "undo restores the caret in virtual space";
    Key('Z', true, true);
    EXPECT_EQ(editor_.Text(), "ab   x");
}

TEST_F(EditorTest, ArrowsMoveIntoVirtualSpaceAndSetCaretLineClamps) {
    editor_.LoadText("abc\r\nd");
    Key(VK_END);
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    // End stands at column 4, after "abc", and two steps right reach column 6.
    EXPECT_EQ(editor_.CaretColumn(), 6);
    Key(VK_DOWN);
    EXPECT_EQ(editor_.CaretLine(), 2);
    EXPECT_EQ(editor_.CaretColumn(), 6) << "the column is kept on a shorter line";
    editor_.SetCaretLine(50);
    EXPECT_EQ(editor_.CaretLine(), 2);
}

TEST_F(EditorTest, EditingKeysMakeTheExpectedText) {
    struct Case {
        const char* label;
        const char* start;
        int line;
        int column;
        std::vector<UINT> keys;
        const char* expected;
    } const cases[] = {
        {"backspace joins lines", "ab\r\ncd", 2, 1, {VK_BACK}, "abcd"},
        {"delete at the end joins lines", "ab\r\ncd", 1, 3, {VK_DELETE}, "abcd"},
        {"delete from virtual space pads first", "ab\r\ncd", 1, 5, {VK_DELETE}, "ab  cd"},
        {"enter splits the line", "abcd", 1, 3, {VK_RETURN}, "ab\r\ncd"},
        {"tab inserts a tab character", "ab", 1, 2, {VK_TAB}, "a\tb"},
        {"backspace in virtual space only moves", "ab", 1, 5, {VK_BACK}, "ab"},
    };
    for (const auto& c : cases) {
        editor_.LoadText(c.start);
        editor_.SetCaret(c.line, c.column);
        for (const UINT key : c.keys)
            Key(key);
        EXPECT_EQ(editor_.Text(), c.expected) << c.label;
    }
}

TEST_F(EditorTest, OverwriteModeReplacesTheNextByte) {
    editor_.LoadText("abcd");
    Key(VK_INSERT);
    EXPECT_TRUE(editor_.IsOverwrite());
    Type(L"xy");
    EXPECT_EQ(editor_.Text(), "xycd");
}

TEST_F(EditorTest, ShiftArrowsSelectAndCopyGivesBothClipboardFormats) {
    editor_.LoadText("set v=\xE9t\xE9\r\nsuite");
    // "set v=" takes six columns, so column 7 is the first accented letter and three steps select
    // the whole word.
    editor_.SetCaret(1, 7);
    Key(VK_RIGHT, false, true);
    Key(VK_RIGHT, false, true);
    Key(VK_RIGHT, false, true);
    EXPECT_EQ(editor_.SelectedText(), "\xE9t\xE9");
    Key('C', true);

    ASSERT_TRUE(::OpenClipboard(Hwnd()));
    HANDLE ansi = ::GetClipboardData(CF_TEXT);
    HANDLE wide = ::GetClipboardData(CF_UNICODETEXT);
    // The strings are copied while the blocks are locked, and a missing format becomes an empty
    // string that fails the comparison below instead of crashing the test.
    const std::string ansiText = ansi ? static_cast<const char*>(::GlobalLock(ansi)) : "";
    const std::wstring wideText = wide ? static_cast<const wchar_t*>(::GlobalLock(wide)) : L"";
    if (ansi)
        ::GlobalUnlock(ansi);
    if (wide)
        ::GlobalUnlock(wide);
    ::CloseClipboard();
    EXPECT_EQ(ansiText, "\xE9t\xE9");
    EXPECT_EQ(wideText, L"\u00E9t\u00E9");

    // End drops the selection, so the paste inserts after the word and does not replace it.
    Key(VK_END);
    Key('V', true);
    EXPECT_EQ(editor_.Text(), "set v=\xE9t\xE9\xE9t\xE9\r\nsuite");
}

TEST_F(EditorTest, PasteConvertsUnicodeTextToCp1252WithBestFit) {
    ASSERT_TRUE(::OpenClipboard(Hwnd()));
    ::EmptyClipboard();
    const std::wstring text = L"\u0153uvre \u20AC \u2554";  // oe ligature, euro, a box corner (best fit +)
    // The size leaves room for the terminating null that CF_UNICODETEXT needs. Once
    // SetClipboardData succeeds the system owns the block, so the test does not free it.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::wmemcpy(static_cast<wchar_t*>(::GlobalLock(block)), text.c_str(), text.size() + 1);
    ::GlobalUnlock(block);
    ::SetClipboardData(CF_UNICODETEXT, block);
    ::CloseClipboard();
    Key('V', true);
    EXPECT_EQ(editor_.Text(), "\x9Cuvre \x80 +");
}

TEST_F(EditorTest, ColumnSelectionCopiesItsRectangleJoinedByCrLf) {
    editor_.LoadText("abcdef\r\nghijkl\r\nmn");
    editor_.SetCaret(1, 2);
    Key(VK_DOWN, false, true, true);
    Key(VK_DOWN, false, true, true);
    Key(VK_RIGHT, false, true, true);
    Key(VK_RIGHT, false, true, true);
    EXPECT_TRUE(editor_.Selection().isColumn);
    EXPECT_EQ(editor_.SelectedText(), "bc\r\nhi\r\nn");
}

TEST_F(EditorTest, BookmarksAreSetWithCtrlShiftDigitAndReachedWithCtrlDigit) {
    editor_.LoadText("a\r\nb\r\nc\r\nd");
    editor_.SetCaret(3, 1);
    Key('4', true, true);
    EXPECT_EQ(editor_.BookmarkLine(4), 3);
    editor_.SetCaret(1, 1);
    Key('4', true);
    EXPECT_EQ(editor_.CaretLine(), 3);
    Key('4', true, true);
    EXPECT_FALSE(editor_.BookmarkLine(4).has_value()) << "setting it again on its line removes it";
}

TEST_F(EditorTest, StatusChangeReportsWhatChanged) {
    std::vector<unsigned> reports;
    editor_.Events().statusChange = [&](unsigned changes) { reports.push_back(changes); };
    Type(L"a");
    // One typed character makes a single report with its flags combined, not one report for each
    // flag.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], kCaretColumnChanged | kSelectionChanged | kModifiedChanged);
    Key(VK_RETURN);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1] & kCaretLineChanged) << reports[1];
}

TEST_F(EditorTest, FindNextSelectsAndReplaceAllIsOneUndoStep) {
    editor_.LoadText("echo A\r\necho a\r\nset a=1");
    ASSERT_TRUE(editor_.FindNext("ECHO", {}));
    // Selection positions count from 0: column 4 is just after "echo", where the next search
    // starts.
    EXPECT_EQ(editor_.Selection().caret.column, 4u);
    EXPECT_TRUE(editor_.FindNext("echo", {}));
    EXPECT_EQ(editor_.CaretLine(), 2);
    EXPECT_FALSE(editor_.FindNext("echo", {}));

    editor_.SetCaret(1, 1);
    // With case ignored, whole words match "A", "a" and the "a" before the equals sign, hence 3.
    EXPECT_EQ(editor_.Replace("a", "b", {.matchCase = false, .wholeWord = true}, true), 3);
    EXPECT_EQ(editor_.Text(), "echo b\r\necho b\r\nset b=1");
    editor_.Undo();
    EXPECT_EQ(editor_.Text(), "echo A\r\necho a\r\nset a=1");
}

}  // namespace
}  // namespace quillon::editor::testing
