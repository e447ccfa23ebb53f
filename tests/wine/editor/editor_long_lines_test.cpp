#include <gtest/gtest.h>

#include <string>

#include "core/syntax/token_styles.h"
#include "editor_fixture.h"

namespace quillon::editor::testing {
namespace {

COLORREF ColourOf(syntax::TokenKind kind) {
    return syntax::StyleOf(syntax::DefaultBatchStyles(), kind).foreground.ToColorRef();
}

// Lines of a binary file or an encoded payload: a paint lays out and lexes only what the window shows of them (and
// a little beyond, for a token the edge cuts), once their states are known. What shows is painted as the whole
// line would paint it.
TEST_F(EditorTest, VeryLongLinesPaintWhatShowsAsTheWholeLineDoes) {
    const std::string tail(1'000'000, 'a');
    const struct {
        const char* label;
        std::string start;  // the line's first bytes, in view
        int fromColumn;     // 1-based cells checked
        int toColumn;
        syntax::TokenKind kind;
        bool expected;
    } cases[] = {
        {"a variable in view", "set x=%chemin% ", 7, 15, syntax::TokenKind::Variable, true},
        {"no variable colour elsewhere", "set x=%chemin% ", 1, 4, syntax::TokenKind::Variable, false},
        {"a variable closed past the right edge", "echo %" + std::string(300, 'v') + "% ", 10, 40,
         syntax::TokenKind::Variable, true},
        {"a comment running to the far end", "rem ", 5, 40, syntax::TokenKind::Comment, true},
        {"a string running to the far end", "echo \"", 7, 40, syntax::TokenKind::String, true},
    };
    for (const auto& c : cases) {
        std::string text;
        for (int line = 0; line < 3; ++line)
            text += c.start + tail + "\r\n";
        editor_.LoadText(text);
        const RECT cells = CellsOf(1, c.fromColumn, c.toColumn);
        // The first paint works the lines' states out, the second one paints from them.
        PaintedPixelsOf(cells, ColourOf(c.kind));
        EXPECT_EQ(PaintedPixelsOf(cells, ColourOf(c.kind)) > 0, c.expected) << c.label;
    }
}

TEST_F(EditorTest, VeryLongLinesHandOnTheirStateAndShowTheirSelection) {
    // The caret at the far end continues the command: the next line's "echo" is no keyword.
    editor_.LoadText("echo " + std::string(4'000'000, 'a') + " ^\r\necho suite\r\necho fin");
    const COLORREF keyword = ColourOf(syntax::TokenKind::Keyword);
    // Keywords are bold black, text plain black: compare the ink of the same word on lines 2 and 3.
    const int continued = PaintedPixelsOf(CellsOf(2, 1, 5), keyword);
    const int command = PaintedPixelsOf(CellsOf(3, 1, 5), keyword);
    EXPECT_LT(continued, command) << "line 2 drawn bold as a command of its own";

    const RECT nearRightEdge = CellsOf(1, 50, 60);
    editor_.SelectAll();
    EXPECT_GT(PaintedPixelsOf(nearRightEdge, ::GetSysColor(COLOR_HIGHLIGHT)), 0) << "selection band stops short";
}

}  // namespace
}  // namespace quillon::editor::testing
