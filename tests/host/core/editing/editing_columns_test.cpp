/*
 * Pins down, within a single line of text, how byte columns map to display columns and where word
 * moves and word selection stop. Tabs run to the next multiple of 8, and a column may lie past the
 * line end, in virtual space. Each test walks a table whose label is printed on failure, so a
 * broken row names itself.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/editing/text_columns.h"
#include "core/editing/word_boundaries.h"

namespace quillon::editing {
namespace {

struct ColumnCase {
    const char* label;
    std::string_view line;
    std::size_t column;
    std::size_t display;
};

TEST(EditingColumnsTest, DisplayColumnExpandsTabsAndCountsVirtualSpace) {
    const ColumnCase cases[] = {
        {"plain byte", "echo", 2, 2},
        {"after leading tab", "\techo", 1, 8},
        {"tab after three bytes reaches eight", "abc\tx", 4, 8},
        {"tab at a stop takes a full width", "abcdefgh\tx", 9, 16},
        {"line end", "\tab", 3, 10},
        {"virtual space past a tab line", "\tab", 5, 12},
        {"virtual space on an empty line", "", 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayColumnOf(c.line, c.column), c.display) << c.label;
}

// No byte boundary lies inside a tab, so a display column there goes to the nearer side: in "a\tb"
// the tab covers 1 to 8, so 3 gives byte 1 and 6 gives byte 2. Past the line end the surplus is
// added on: "\t" ends at display 8, so 10 gives 1 + 2 = 3.
TEST(EditingColumnsTest, DisplayColumnMapsBackToNearestByteBoundary) {
    const ColumnCase cases[] = {
        {"plain byte", "echo", 2, 2},
        {"left half of a tab stays before it", "a\tb", 1, 3},
        {"right half of a tab goes after it", "a\tb", 2, 6},
        {"after the tab", "a\tb", 2, 8},
        {"virtual space", "ab", 5, 5},
        {"virtual space after a tab", "\t", 3, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnAtDisplay(c.line, c.display), c.column) << c.label;
}

struct WordMoveCase {
    const char* label;
    std::string_view line;
    std::size_t from;
    std::size_t next;
    std::size_t previous;
};

// From virtual space both moves land on the line end first: from 9 in the six-byte "echo x" each
// gives 6.
TEST(EditingWordsTest, CtrlArrowsStopAtRunStarts) {
    const WordMoveCase cases[] = {
        {"inside a word", "set \xE9te=1", 5, 7, 4},
        {"at a word start", "echo  %var%", 6, 7, 0},
        {"punctuation is its own run", "a>>b", 1, 3, 0},
        {"line end", "echo", 4, 4, 0},
        {"virtual space", "echo x", 9, 6, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextWordStart(c.line, c.from), c.next) << c.label;
        EXPECT_EQ(PreviousWordStart(c.line, c.from), c.previous) << c.label;
    }
}

// Ranges exclude their end. Where no word is touched the range is empty at the asked column, which
// is not clamped to the line.
TEST(EditingWordsTest, DoubleClickWordCoversAccentedLettersAndDigits) {
    struct Case {
        const char* label;
        std::string_view line;
        std::size_t column;
        ColumnRange word;
    } const cases[] = {
        {"accented word", "set \xE9t\xE9_2=1", 5, {4, 9}},
        {"blank after a word takes that word", "goto fin ", 8, {5, 8}},
        {"between blanks nothing", "a  b", 2, {2, 2}},
        {"operators run together", "a >> b", 3, {2, 4}},
        {"past the end", "ab", 5, {5, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordAt(c.line, c.column), c.word) << c.label;
}

}  // namespace
}  // namespace quillon::editing
