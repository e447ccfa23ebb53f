/*
 * Tests rectangular selections on a document: copying them as text, pasting them as a block,
 * deleting them, and undoing each change in one step. Positions are a line and a column counted
 * from 0, and a column may lie beyond the end of its line. A selection holds its anchor, its caret
 * and a flag that makes it a rectangle instead of a stream of text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "tests/host/core/document/document_test_support.h"

namespace quillon::document {
namespace {

using ::testing::ElementsAre;

TEST(DocumentSelectionText, ColumnSelectionIsItsRectangleJoinedByCrLf) {
    Document document;
    // Loaded with bare LF breaks, while the copied text is expected with CR LF: the joiner does
    // not depend on the document's own line ends.
    document.Load("abcdef\nab\n\nabcdefgh\n");
    const struct {
        const char* label;
        // Columns run from the first up to but not including the second, so 2 to 5 gives "cde".
        // Lines too short to reach the rectangle still add an empty row, which keeps the number of
        // rows right for a later paste.
        Selection selection;
        std::string expected;
    } cases[] = {
        {"short lines give what they have", {{0, 2}, {3, 5}, true}, "cde\r\n\r\n\r\ncde"},
        {"anchor below and right of the caret", {{3, 5}, {0, 2}, true}, "cde\r\n\r\n\r\ncde"},
        {"rectangle past every line end", {{0, 9}, {1, 12}, true}, "\r\n"},
        {"stream selection across lines", {{0, 4}, {1, 1}, false}, "ef\r\na"},
        {"stream selection from virtual space", {{1, 7}, {3, 2}, false}, "\r\n\r\nab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(document.SelectionText(c.selection), c.expected) << c.label;
    }
}

TEST(DocumentColumnPaste, PadsShortLinesAndUndoesInOneStep) {
    Document document;
    document.Load("abcdef\r\nab\r\nabcdef\r\n");
    const Selection before = Selection::Caret({0, 4});
    const Selection after = document.PasteColumnBlock({0, 4}, "XY\r\nZW\r\nUV", before);
    EXPECT_THAT(Lines(document), ElementsAre("abcdXYef", "ab  ZW", "abcdUVef"));
    EXPECT_EQ(after.caret, (TextPosition{2, 6}));
    EXPECT_EQ(document.Undo(), before);
    EXPECT_THAT(Lines(document), ElementsAre("abcdef", "ab", "abcdef"));
    // Nothing is left to undo, so the three row insertions and the padding made up a single step,
    // and loading made none.
    EXPECT_FALSE(document.CanUndo());
}

TEST(DocumentColumnPaste, AtAPlainCaretNearTheEndAddsLines) {
    Document document;
    document.Load("echo a\r\n");
    // The break that ends the block adds no fourth row. The empty middle row creates a line
    // without padding, whereas "34" gets two blanks to reach column 2.
    document.PasteColumnBlock({0, 2}, "12\r\n\r\n34\r\n", Selection::Caret({0, 2}));
    EXPECT_THAT(Lines(document), ElementsAre("ec12ho a", "", "  34"));
    document.Undo();
    EXPECT_THAT(Lines(document), ElementsAre("echo a"));
}

TEST(DocumentColumnPaste, CopiedBlockWithShortLinesPastesBackAsItWas) {
    Document source;
    source.Load("set a=1\r\nset\r\nset ccc=3\r\n");
    // The middle line has only three characters, so its row in the block is empty and takes no
    // blanks.
    const std::string block = source.SelectionText({{0, 4}, {2, 7}, true});
    EXPECT_EQ(block, "a=1\r\n\r\nccc");

    Document target;
    target.Load("x\r\ny\r\n");
    target.PasteColumnBlock({1, 1}, block, Selection::Caret({1, 1}));
    EXPECT_THAT(Lines(target), ElementsAre("x", "ya=1", "", " ccc"));
}

TEST(DocumentColumnSelection, ReplacingItDeletesTheRectangle) {
    Document document;
    document.Load("abcdef\r\nab\r\nabcdef\r\n");
    const Selection block{{0, 1}, {2, 3}, true};
    // The line "ab" loses just its "b", the one character it has inside columns 1 and 2. The caret
    // goes to the top left corner of the rectangle.
    const Selection after = document.ReplaceSelection(block, "");
    EXPECT_THAT(Lines(document), ElementsAre("adef", "a", "adef"));
    EXPECT_EQ(after.caret, (TextPosition{0, 1}));
    EXPECT_EQ(document.Undo(), block);
    EXPECT_THAT(Lines(document), ElementsAre("abcdef", "ab", "abcdef"));
}

// A line emptied between a lone CR and an LF leaves a CR LF pair, one break: the lines below move up while the
// rectangle is still being cut, and the cut must still take the bytes of the lines it covered, and only those.
TEST(DocumentColumnSelection, CuttingALineBetweenALoneCrAndAnLfJoinsTheBreaks) {
    Document document;
    // The lone CR counts as a line break, so the text has four lines: ab, cd, ef and gh.
    document.Load("ab\rcd\nef\ngh");
    const Selection block{{0, 0}, {2, 2}, true};
    const Selection after = document.ReplaceSelection(block, "");
    // The three breaks are kept byte for byte, but the CR now touches the first LF and they count
    // as one. That leaves three lines where there were four.
    EXPECT_EQ(std::string(document.View()), "\r\n\ngh");
    EXPECT_THAT(Lines(document), ElementsAre("", "", "gh"));
    EXPECT_EQ(after.caret, (TextPosition{0, 0}));
    EXPECT_EQ(document.Undo(), block);
    // Undo has to bring back the exact bytes, with the CR and the LF apart again, and not merely
    // the same lines.
    EXPECT_EQ(std::string(document.View()), "ab\rcd\nef\ngh");
}

}  // namespace
}  // namespace quillon::document
