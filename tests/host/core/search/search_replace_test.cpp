/*
 * Tests replacing in two stages: PlanReplaceAll and PlanReplace work out edits without touching
 * the text, and ApplyEdits builds the new text from them. Edits give offsets in the original text
 * and must come in order without overlap. For a single replacement the plan also says where the
 * next search starts, which Find then uses on the edited text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/replace.h"

namespace quillon::search {
namespace {

constexpr SearchOptions kForward{};
constexpr SearchOptions kCase{.matchCase = true};
constexpr SearchOptions kWord{.wholeWord = true};

TEST(ReplaceAll, FromTheCaretToTheEnd) {
    // Matches are looked for in the original text only, so replacing "a" by "aa" in "aa" ends with
    // "aaaa" instead of feeding on its own output. Text before the caret is kept, even where it
    // matches.
    const struct {
        const char* label;
        std::string_view text;
        std::size_t from;
        std::string_view pattern;
        std::string_view replacement;
        SearchOptions options;
        std::string_view expected;
    } cases[] = {
        {"only after the caret", "a a a", 2, "a", "bb", kForward, "a bb bb"},
        {"from the very start", "a a a", 0, "a", "b", kForward, "b b b"},
        {"shorter replacement", "echo  echo", 0, "echo", "@", kForward, "@  @"},
        {"empty replacement deletes", "x-y-z", 0, "-", "", kForward, "xyz"},
        {"replacement holding the pattern is not searched again", "aa", 0, "a", "aa", kForward, "aaaa"},
        {"adjacent matches", "aaaa", 0, "aa", "b", kForward, "bb"},
        {"case ignored with accented capitals", "\xC9t\xE9 \xE9T\xC9", 0, "\xE9t\xE9", "hiver", kForward,
         "hiver hiver"},
        {"match case", "Fin fin", 0, "fin", "x", kCase, "Fin x"},
        {"whole words only", "set setlocal set", 0, "set", "SET", kWord, "SET setlocal SET"},
        {"nothing found leaves the text", "abc", 0, "z", "y", kForward, "abc"},
        {"matches at both ends", "abXab", 0, "ab", "", kForward, "X"},
    };
    for (const auto& c : cases) {
        const std::vector<Edit> edits = PlanReplaceAll(c.text, c.from, c.pattern, c.replacement, c.options);
        EXPECT_EQ(ApplyEdits(c.text, edits), c.expected) << c.label;
    }
}

TEST(ReplaceAll, EditsReferToTheOriginalText) {
    const std::vector<Edit> edits = PlanReplaceAll("a-a-a", 1, "a", "bc", kForward);
    // The offsets 2 and 4 are those of "a-a-a". Once the first edit has made the text one byte
    // longer, the second match lies at 5, but the plan must not allow for that.
    const std::vector<Edit> expected = {{2, 1, "bc"}, {4, 1, "bc"}};
    EXPECT_EQ(edits, expected);
}

TEST(PlanReplace, ReplacesTheSelectionOnlyWhenItIsAnOccurrence) {
    // When the selection is replaced, the next search starts at its offset plus the length of the
    // replacement: 5 for the selection and 4 for "exit" give 9. Otherwise there is no edit and the
    // search starts at the caret.
    const struct {
        const char* label;
        std::string_view text;
        Match selection;
        std::size_t caret;
        std::string_view pattern;
        SearchOptions options;
        bool replaced;
        std::size_t searchFrom;
    } cases[] = {
        {"selection equal to the pattern", "goto fin", {5, 3}, 8, "fin", kForward, true, 5 + 4},
        {"selection in another case", "goto FIN", {5, 3}, 8, "fin", kForward, true, 5 + 4},
        {"selection in another case with match case", "goto FIN", {5, 3}, 8, "fin", kCase, false, 8},
        {"no selection: only find", "goto fin", {3, 0}, 3, "fin", kForward, false, 3},
        {"selection inside a word with whole word", "finale", {0, 3}, 3, "fin", kWord, false, 3},
        {"other selected text", "goto fin", {0, 4}, 4, "fin", kForward, false, 4},
    };
    for (const auto& c : cases) {
        const ReplaceStep step = PlanReplace(c.text, c.selection, c.caret, c.pattern, "exit", c.options);
        EXPECT_EQ(step.edit.has_value(), c.replaced) << c.label;
        if (step.edit) {
            // The edit inserts the replacement as typed; the case of the text it replaces has no
            // influence.
            EXPECT_EQ(*step.edit, (Edit{c.selection.offset, c.selection.length, "exit"})) << c.label;
        }
        EXPECT_EQ(step.searchFrom, c.searchFrom) << c.label;
    }
}

TEST(PlanReplace, NextSearchStartsAfterTheReplacement) {
    const std::string text = "fin fin";
    const SearchOptions options{};
    const ReplaceStep step = PlanReplace(text, {0, 3}, 3, "fin", "finfin", options);
    // Stops here on failure, since the next line dereferences the edit.
    ASSERT_TRUE(step.edit.has_value());
    const std::string edited = ApplyEdits(text, std::vector<Edit>{*step.edit});
    EXPECT_EQ(edited, "finfin fin");
    // searchFrom is 0 + 6, just behind "finfin", so the match is the one at 7. A search from the
    // old caret, 3, would find the second half of the replacement.
    const std::optional<Match> next = Find(edited, step.searchFrom, "fin", options);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->offset, 7u) << "the replacement itself must not be found again";
}

TEST(ApplyEdits, RejectsEditsItCannotMakeSafely) {
    // In a text of 5 bytes, an edit at 6 is refused even though it removes nothing, and one of
    // length 3 at offset 3 is refused because it would end at 6.
    const struct {
        const char* label;
        std::vector<Edit> edits;
    } cases[] = {
        {"out of order", {{4, 1, "x"}, {1, 1, "y"}}},
        {"overlapping", {{1, 3, "x"}, {2, 1, "y"}}},
        {"starting past the end", {{6, 0, "x"}}},
        {"running past the end", {{3, 3, "x"}}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(ApplyEdits("abcde", c.edits), std::invalid_argument) << c.label;
    }
    // Edits may touch: an insertion at 0 can stand before a replacement that also starts at 0, and
    // offset 5, the size of the text, is valid for an insertion.
    EXPECT_EQ(ApplyEdits("abcde", std::vector<Edit>{{0, 0, "<"}, {0, 5, "X"}, {5, 0, ">"}}), "<X>")
        << "insertions at the same place as a replacement, and at the end";
}

}  // namespace
}  // namespace quillon::search
