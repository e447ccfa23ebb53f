/*
 * Exercises three services the editor builds on a document: offsets into its text as if every line
 * break were CR LF, lexing with a state carried from line to line, and the mapping of keys to
 * commands. The lexer states are stored in the document, so the lexing tests depend on call order:
 * states must be known up to a line before that line is lexed, and a changed line must be lexed
 * again before the one after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editing/crlf_offsets.h"
#include "core/editing/key_commands.h"
#include "core/editing/line_lexing.h"

namespace quillon::editing {
namespace {

using document::Document;
using document::TextPosition;
using syntax::Token;
using syntax::TokenKind;

// Each break counts as two, whether loaded as LF, CR LF or CR: "ab" takes 0 to 2, "cde" starts at
// 4, the empty line at 9 and "f" at 11, which makes the length 12.
TEST(EditingCrLfOffsetsTest, OffsetsCountLinesJoinedByCrLfWhateverTheFileBreaks) {
    Document document;
    document.Load("ab\ncde\r\n\rf");  // lines "ab", "cde", "", "f"
    struct Case {
        const char* label;
        TextPosition position;
        std::size_t offset;
    } const cases[] = {
        {"start", {0, 0}, 0},      {"first line end", {0, 2}, 2}, {"second line", {1, 1}, 5},
        {"empty line", {2, 0}, 9}, {"last line end", {3, 1}, 12}, {"virtual space is line end", {0, 7}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrLfOffsetOf(document, c.position), c.offset) << c.label;
        // The way back cannot restore virtual space, so the expected position is cut to the line's
        // length: {0, 7} gives offset 2, which gives {0, 2}.
        EXPECT_EQ(PositionOfCrLfOffset(document, c.offset),
                  std::min(c.position, TextPosition{c.position.line, document.LineLength(c.position.line)}))
            << c.label;
    }
    EXPECT_EQ(PositionOfCrLfOffset(document, 3), (TextPosition{0, 2})) << "inside the CR LF pair";
    EXPECT_EQ(PositionOfCrLfOffset(document, 99), (TextPosition{3, 1})) << "past the end";
    EXPECT_EQ(CrLfTextLength(document), 12u);
}

TEST(EditingLineLexingTest, ContinuationCarriesIntoNextLineAndIsReportedWhenItChanges) {
    Document document;
    document.Load("echo a\nrem x\nset %b%");
    std::vector<Token> tokens;
    ASSERT_TRUE(MakeLexerStateKnown(document, 2, 10));
    LexDocumentLine(document, 2, tokens);
    const bool hasVariable =
        std::any_of(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == TokenKind::Variable; });
    EXPECT_TRUE(hasVariable);

    // A ^ at the end of the rem line makes the next line part of the comment.
    document.ReplaceLine(1, "rem x ^");
    const LexedLine changed = LexDocumentLine(document, 1, tokens);
    // This flag tells a caller that the lines below need lexing again; without it an edit could
    // stop at the edited line.
    EXPECT_TRUE(changed.nextStateChanged);
    LexDocumentLine(document, 2, tokens);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.front().kind, TokenKind::Comment) << "kind " << static_cast<int>(tokens.front().kind);
}

TEST(EditingLineLexingTest, CatchingUpStopsAtTheBudgetAndResumes) {
    Document document;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "if a==b (\n";
    document.Load(text);
    EXPECT_FALSE(MakeLexerStateKnown(document, 90, 40));
    EXPECT_EQ(document.LexerStatesValidBefore(), 41u);
    EXPECT_TRUE(MakeLexerStateKnown(document, 90, 100));
    EXPECT_EQ(syntax::LineState::Unpack(document.LineLexerState(90)).openBlocks, 63u) << "blocks stop counting";
}

TEST(EditingKeyCommandsTest, KeysMapToCommandsWithTheirSelectionMode) {
    using enum EditorCommand;
    // Keys are Windows virtual-key codes, in which letters and digits equal their ASCII capitals
    // and digits. Bookmark rows spell out the selection mode because the number is the field after
    // it.
    struct Case {
        const char* label;
        unsigned key;
        KeyModifiers modifiers;
        KeyCommand expected;
    } const cases[] = {
        {"left", 0x25, {}, {Left}},
        {"shift right extends", 0x27, {.shift = true}, {Right, SelectionMode::Stream}},
        {"alt shift down extends a column", 0x28, {.shift = true, .alt = true}, {Down, SelectionMode::Column}},
        {"ctrl left by word", 0x25, {.ctrl = true}, {WordLeft}},
        {"ctrl end", 0x23, {.ctrl = true}, {DocumentEnd}},
        {"ctrl z", 'Z', {.ctrl = true}, {Undo}},
        {"shift ctrl z redoes", 'Z', {.ctrl = true, .shift = true}, {Redo}},
        {"ctrl a", 'A', {.ctrl = true}, {SelectAll}},
        {"insert toggles overwrite", 0x2D, {}, {ToggleOverwrite}},
        {"shift insert pastes", 0x2D, {.shift = true}, {Paste}},
        {"shift delete cuts", 0x2E, {.shift = true}, {Cut}},
        {"ctrl shift 3 sets bookmark 3", '3', {.ctrl = true, .shift = true}, {SetBookmark, SelectionMode::Collapse, 3}},
        {"ctrl 7 goes to bookmark 7", '7', {.ctrl = true}, {GoToBookmark, SelectionMode::Collapse, 7}},
        {"plain letter is typed, not a command", 'A', {}, {None}},
        {"alt letter is left to menus", 'F', {.alt = true}, {None}},
    };
    for (const auto& c : cases) {
        const KeyCommand actual = CommandForKey(c.key, c.modifiers);
        EXPECT_EQ(actual, c.expected) << c.label << ": command " << static_cast<int>(actual.command) << " mode "
                                      << static_cast<int>(actual.selection);
    }
}

}  // namespace
}  // namespace quillon::editing
