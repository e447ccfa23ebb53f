/*
 * Covers the path from the typed text to the completed line. FindTypedWord runs back from the
 * caret to find the word, MakeCompletionEdit turns that word and the chosen entry into an edit,
 * and ApplyCompletionEdit carries it out on the line. The caret is a column counted from 0 and may
 * lie beyond the end of the line.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/completion/completion_settings.h"
#include "core/completion/completion_word.h"

namespace quillon::completion {
namespace {

// Taken from the default settings, so the cases below also depend on those defaults: a
// parenthesis, a closing bracket and a dot end a word, while %, : and = do not.
const std::string kEndCharacters = CompletionSettings{}.endCharacters;

// In "if exist" with the caret at 8, the search stops at the blank in column 2, so the word starts
// at 3. With the caret past the end, as at 7 after "echo", the word is empty and starts at the
// caret: the text before the gap is not picked up.
TEST(FindTypedWord, RunsBackFromTheCaretToAnEndCharacterBlankOrLineStart) {
    const struct {
        const char* label;
        std::string line;
        std::size_t caret;
        std::size_t start;
        std::string word;
    } cases[] = {
        {"empty line", "", 0, 0, ""},
        {"whole line before the caret", "ech", 3, 0, "ech"},
        {"caret inside a word keeps only the part before it", "echo", 2, 0, "ec"},
        {"after a blank", "if exist", 8, 3, "exist"},
        {"after a tab", "\tgo", 3, 1, "go"},
        {"after an opening parenthesis", "(ec", 3, 1, "ec"},
        {"after a closing bracket", "[x]go", 5, 3, "go"},
        {"after a dot", "echo.of", 7, 5, "of"},
        {"right after an end character", "echo.", 5, 5, ""},
        {"percent and colon belong to the word", "set x=%te", 9, 4, "x=%te"},
        {"colon label", "goto :E", 7, 5, ":E"},
        {"caret at line start", "echo", 0, 0, ""},
        {"caret past the line's end", "echo", 7, 7, ""},
        {"caret just at the line's end", "echo", 4, 0, "echo"},
        {"accented letters belong to the word", "\xE9t", 2, 0, "\xE9t"},
    };
    for (const auto& c : cases) {
        const TypedWord word = FindTypedWord(c.line, c.caret, kEndCharacters);
        EXPECT_EQ(word.startColumn, c.start) << c.label;
        EXPECT_EQ(word.endColumn, c.caret) << c.label;
        EXPECT_EQ(std::string(word.text), c.word) << c.label;
    }
}

TEST(FindTypedWord, UsesTheEndCharactersTheOwnerConfigured) {
    EXPECT_EQ(FindTypedWord("a=b", 3, "=").text, "b");
    EXPECT_EQ(FindTypedWord("a.b", 3, "=").text, "a.b") << "a dot is not an end character here";
}

// The caret ends at the word's start plus the length of the inserted text. For "if ex" that is 3 +
// 29 = 32; the earlier "if" is outside the word and stays.
TEST(ApplyCompletionEdit, ReplacesTheWordBeforeTheCaretWithTheInsertedText) {
    const struct {
        const char* label;
        std::string line;
        std::size_t caret;
        std::string insertText;
        std::string expectedLine;
        std::size_t expectedCaret;
    } cases[] = {
        {"word at line start", "ec", 2, "echo off", "echo off", 8},
        {"typed case replaced", "ECH", 3, "echo", "echo", 4},
        {"text after the caret kept", "ec file", 2, "echo", "echo file", 4},
        {"word after a blank", "if ex", 5, "if exist [Fichier] [Commande]", "if if exist [Fichier] [Commande]", 32},
        {"empty word inserts at the caret", "echo.", 5, "off", "echo.off", 8},
        {"virtual space padded with blanks", "rem", 5, "echo", "rem  echo", 9},
        {"caret inside a word replaces only the part before it", "echo", 2, "dir", "dirho", 3},
    };
    for (const auto& c : cases) {
        // The entry's shown line is left empty because the edit needs only the inserted text.
        const CompletionEdit edit = MakeCompletionEdit(c.line, c.caret, kEndCharacters, {"", c.insertText});
        EXPECT_EQ(ApplyCompletionEdit(c.line, edit), c.expectedLine) << c.label;
        EXPECT_EQ(edit.caretColumnAfter, c.expectedCaret) << c.label;
        // The edit holds the inserted text alone, even in virtual space. For "rem" with the caret
        // at 5, the two blanks are added when the edit is applied, yet the caret column of 9
        // already counts them.
        EXPECT_EQ(edit.text, c.insertText) << c.label;
    }
}

}  // namespace
}  // namespace quillon::completion
