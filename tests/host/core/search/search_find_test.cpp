/*
 * Tests the search functions on code page 1252 text: Find for the next match, FindAll for the list
 * of matches, and IsOccurrence for a selection that may be a match already. Tables of small cases
 * fix the rules on caret, direction, case and word boundaries. Random texts then compare Find with
 * ReferenceFind, a direct statement of the same rules. Results are turned into text by Describe
 * before most comparisons, so that a failure shows offsets and lengths.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding/cp1252_letters.h"
#include "core/search/find.h"

namespace quillon::search {
namespace {

// Default options search forward, ignore case and accept pieces of words.
constexpr SearchOptions kForward{};
constexpr SearchOptions kBackwards{.backwards = true};
constexpr SearchOptions kCase{.matchCase = true};
constexpr SearchOptions kWord{.wholeWord = true};
constexpr SearchOptions kWordBackwards{.wholeWord = true, .backwards = true};

// Offset and length both go into the text, so equal strings mean equal matches.
std::string Describe(const std::optional<Match>& match) {
    if (!match)
        return "no match";
    return "match at " + std::to_string(match->offset) + " length " + std::to_string(match->length);
}

struct FindCase {
    const char* label;
    std::string_view text;
    // The caret position. A forward match must start at or after it; a backward match must end at
    // or before it. It may lie past the end of the text.
    std::size_t from;
    std::string_view pattern;
    SearchOptions options;
    std::optional<Match> expected;
};

TEST(Find, PositionsDirectionsAndBoundaries) {
    // In "abc abc" a forward search from 3 takes the match at 4, while a backward search from 6
    // rejects that match, since it ends at 7, and takes the one at 0. Word boundaries are judged
    // on the whole text and not cut at the caret: in "abx" with the caret at 2, the x after it
    // still makes "ab" a piece of a word. Some literals are split so that a letter such as c is
    // not read as part of the hexadecimal escape before it.
    const FindCase cases[] = {
        {"forward finds a match starting at the caret", "abc abc", 4, "abc", kForward, Match{4, 3}},
        {"forward skips a match starting before the caret", "abc abc", 1, "abc", kForward, Match{4, 3}},
        {"forward skips a match ending at the caret", "abc abc", 3, "abc", kForward, Match{4, 3}},
        {"backwards finds a match ending at the caret", "abc abc", 3, "abc", kBackwards, Match{0, 3}},
        {"backwards skips a match ending after the caret", "abc abc", 6, "abc", kBackwards, Match{0, 3}},
        {"backwards from the very end", "abc abc", 7, "abc", kBackwards, Match{4, 3}},
        {"upwards from the top finds nothing", "abc abc", 0, "abc", kBackwards, std::nullopt},
        {"forward from the end finds nothing", "abc abc", 7, "abc", kForward, std::nullopt},
        {"no wrap forward", "abc xyz", 1, "abc", kForward, std::nullopt},
        {"no wrap backwards", "xyz abc", 5, "abc", kBackwards, std::nullopt},
        {"caret in virtual space past the end, forward", "ab", 40, "ab", kForward, std::nullopt},
        {"caret in virtual space past the end, backwards", "ab", 40, "ab", kBackwards, Match{0, 2}},
        {"adjacent matches forward overlap the caret's", "aaaa", 1, "aa", kForward, Match{1, 2}},
        {"adjacent matches backwards take the last ending at the caret", "aaaa", 4, "aa", kBackwards, Match{2, 2}},
        {"adjacent matches backwards one step earlier", "aaaa", 3, "aa", kBackwards, Match{1, 2}},
        {"match at the very start", "abcdef", 0, "abc", kForward, Match{0, 3}},
        {"match at the very end", "abcdef", 0, "def", kForward, Match{3, 3}},
        {"whole word at the very start and end", "ab", 0, "ab", kWord, Match{0, 2}},
        {"whole word backwards at the very start", "ab cd", 5, "ab", kWordBackwards, Match{0, 2}},
        {"whole word backwards looks past the caret", "ab abc", 5, "ab", kWordBackwards, Match{0, 2}},
        {"whole word backwards: the word goes on after the caret", "abx", 2, "ab", kWordBackwards, std::nullopt},
        {"whole word forward skips a piece of a word", "abc ab", 0, "ab", kWord, Match{4, 2}},
        {"whole word rejects a digit or an underscore beside", "a1 _a a", 0, "a", kWord, Match{6, 1}},
        {"whole word accepts punctuation beside", "(a)", 0, "a", kWord, Match{1, 1}},
        {"whole word: an accented letter continues the word", "caf\xE9ine caf\xE9", 0, "caf\xE9", kWord, Match{8, 4}},
        {"whole word: an accented letter in front continues the word",
         "\xE9"
         "crit crit",
         0, "crit", kWord, Match{6, 4}},
        {"whole word backwards beside accented letters", "cafe caf\xE9", 9, "caf", kWordBackwards, std::nullopt},
        {"empty pattern finds nothing", "abc", 0, "", kForward, std::nullopt},
        {"empty pattern finds nothing backwards", "abc", 3, "", kBackwards, std::nullopt},
        {"pattern longer than the text", "ab", 0, "abc", kForward, std::nullopt},
        {"pattern longer than the text backwards", "ab", 2, "abc", kBackwards, std::nullopt},
        {"empty text", "", 0, "a", kForward, std::nullopt},
        {"one byte pattern", "xyz", 0, "z", kForward, Match{2, 1}},
        {"ignoring case by default", "Goto FIN", 0, "fin", kForward, Match{5, 3}},
        {"match case", "Goto FIN fin", 0, "fin", kCase, Match{9, 3}},
        {"match case backwards", "fin FIN", 7, "fin", {.matchCase = true, .backwards = true}, Match{0, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(Find(c.text, c.from, c.pattern, c.options)), Describe(c.expected)) << c.label;
    }
}

TEST(Find, IgnoringCaseFollowsCodePage1252Letters) {
    const struct {
        const char* label;
        std::string_view text;
        std::string_view pattern;
    } pairs[] = {
        {"e acute", "\xC9T\xC9", "\xE9t\xE9"},
        {"oe ligature",
         "\x8C"
         "uvre",
         "\x9C"
         "uvre"},
        {"s caron", "\x8A", "\x9A"},
        {"z caron", "\x8E", "\x9E"},
        {"y diaeresis", "\x9F", "\xFF"},
        {"c cedilla", "GAR\xC7ON", "gar\xE7on"},
        {"a grave", "\xC0", "\xE0"},
    };
    for (const auto& p : pairs) {
        // Each pair is searched both ways round, which shows that case is folded in the text as
        // well as in the pattern. Letters are single bytes, so the match is as long as the
        // pattern.
        EXPECT_EQ(Describe(Find(p.text, 0, p.pattern, kForward)), Describe(Match{0, p.pattern.size()})) << p.label;
        EXPECT_EQ(Describe(Find(p.pattern, 0, p.text, kForward)), Describe(Match{0, p.text.size()}))
            << p.label << ", the other way round";
        EXPECT_EQ(Describe(Find(p.text, p.text.size(), p.pattern, kBackwards)), Describe(Match{0, p.pattern.size()}))
            << p.label << ", backwards";
        // Guards the table itself: a pair of identical strings would pass the checks above without
        // testing any folding.
        EXPECT_EQ(Find(p.text, 0, p.pattern, kCase), std::nullopt) << p.label << " must differ when matching case";
    }
    EXPECT_EQ(Find("e", 0, "\xE9", kForward), std::nullopt) << "an accent is not ignored, only case";
    // 0xD7 and 0xF7 are 0x20 apart, just like a capital and its small letter in that range, so
    // folding by offset alone would wrongly match them.
    EXPECT_EQ(Find("\xD7", 0, "\xF7", kForward), std::nullopt) << "multiplication and division signs are no letters";
}

// The brute force every search must agree with, on texts dense with near misses.
std::optional<Match> ReferenceFind(std::string_view text,
                                   std::size_t from,
                                   std::string_view pattern,
                                   const SearchOptions& options) {
    // The byte under which two characters compare equal. The cast keeps bytes above 0x7F from
    // becoming negative where char is signed.
    const auto key = [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return options.matchCase ? byte : encoding::Cp1252ToLower(byte);
    };
    const auto wordByte = [&](std::size_t i) {
        return encoding::IsCp1252WordChar(static_cast<unsigned char>(text[i]));
    };
    // The caller must make sure that the pattern fits at i; the loop reads text[i + j] without
    // checking.
    const auto occursAt = [&](std::size_t i) {
        for (std::size_t j = 0; j < pattern.size(); ++j) {
            if (key(text[i + j]) != key(pattern[j]))
                return false;
        }
        if (!options.wholeWord)
            return true;
        // The start and the end of the text count as boundaries. Each edge is tested before the
        // neighbouring byte is read, so no read leaves the text.
        return (i == 0 || !wordByte(i - 1)) && (i + pattern.size() == text.size() || !wordByte(i + pattern.size()));
    };
    // Must come before the subtraction below, which would wrap to a huge value for a pattern
    // longer than the text.
    if (pattern.empty() || pattern.size() > text.size())
        return std::nullopt;
    const std::size_t lastStart = text.size() - pattern.size();
    if (!options.backwards) {
        // A caret beyond the last possible start skips the loop, and nothing is found.
        for (std::size_t i = from; i <= lastStart; ++i) {
            if (occursAt(i))
                return Match{i, pattern.size()};
        }
        return std::nullopt;
    }
    // A caret past the end acts as the end: 40 in "ab" becomes 2, and "ab" is still found at 0.
    const std::size_t end = std::min(from, text.size());
    // The body runs from i = end down to 0, so the first hit is the one nearest the caret. In
    // "aaaa" from 3, "aa" would end at 5 for i = 3 and at 4 for i = 2; i = 1 ends at 3 and wins.
    for (std::size_t i = end + 1; i-- > 0;) {
        // The length test comes first because occursAt may only be called where the pattern fits.
        if (i + pattern.size() <= end && occursAt(i))
            return Match{i, pattern.size()};
    }
    return std::nullopt;
}

TEST(Find, AgreesWithBruteForceOnRandomTexts) {
    // So few characters make short patterns match often, or nearly. Both cases of three letters
    // exercise the folding; the digit, the underscore and the blank exercise word boundaries.
    const std::string_view alphabet = "abAB \xE9\xC9_1";
    // A fixed seed gives the same generator output in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> textLength(0, 100);
    std::uniform_int_distribution<int> patternLength(1, 4);
    std::bernoulli_distribution coin;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int n = textLength(random); n > 0; --n)
            text += alphabet[letter(random)];
        std::string pattern;
        for (int n = patternLength(random); n > 0; --n)
            pattern += alphabet[letter(random)];
        // Initialisers in braces are evaluated from left to right, so the three draws keep a fixed
        // order.
        const SearchOptions options{.matchCase = coin(random), .wholeWord = coin(random), .backwards = coin(random)};
        // Goes up to two past the end, to cover carets in virtual space.
        const std::size_t from = std::uniform_int_distribution<std::size_t>(0, text.size() + 2)(random);
        ASSERT_EQ(Describe(Find(text, from, pattern, options)), Describe(ReferenceFind(text, from, pattern, options)))
            << "text \"" << text << "\" pattern \"" << pattern << "\" from " << from << " case " << options.matchCase
            << " word " << options.wholeWord << " backwards " << options.backwards;
    }
}

// Writes each match as offset+length followed by a blank, so expected strings such as "0+2 2+2 "
// need their trailing blank. An empty list gives an empty string.
std::string Describe(const std::vector<Match>& matches) {
    std::string out;
    for (const Match& m : matches)
        out += std::to_string(m.offset) + "+" + std::to_string(m.length) + " ";
    return out;
}

TEST(FindAll, ForwardFromTheCaretWithoutOverlapOrWrap) {
    // After a match the search goes on at its end: "aa" in "aaaaa" is found at 0 and 2, and at 4
    // it no longer fits. A candidate rejected as a piece of a word does not use up its bytes that
    // way. With the backwards option Find would get nothing from caret 0, yet FindAll still lists
    // both matches in order.
    const struct {
        const char* label;
        std::string_view text;
        std::size_t from;
        std::string_view pattern;
        SearchOptions options;
        std::string_view expected;
    } cases[] = {
        {"adjacent matches do not overlap", "aaaaa", 0, "aa", kForward, "0+2 2+2 "},
        {"starts at the caret, no wrap", "ab ab ab", 3, "ab", kForward, "3+2 6+2 "},
        {"whole words only", "ab abab ab_ ab", 0, "ab", kWord, "0+2 12+2 "},
        {"a failed whole word does not hide the next candidate", "aab ab", 0, "ab", kWord, "4+2 "},
        {"case ignored",
         "Ab aB \xC9"
         "a \xE9"
         "A",
         0,
         "\xE9"
         "a",
         kForward, "6+2 9+2 "},
        {"direction option ignored", "ab ab", 0, "ab", kBackwards, "0+2 3+2 "},
        {"empty pattern", "abc", 0, "", kForward, ""},
        {"caret past the end", "abc", 9, "c", kForward, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(FindAll(c.text, c.from, c.pattern, c.options)), c.expected) << c.label;
    }
}

TEST(IsOccurrence, SelectionComparedWithTheOptions) {
    // The selection must be exactly the match: " fin" contains the pattern but is one byte too
    // long, and an empty selection is not an occurrence even of an empty pattern. The last case
    // guards the range check against wrapping: the offset is two below zero in unsigned
    // arithmetic, so adding the length 3 gives 1, which looks as if it lay inside the text.
    const struct {
        const char* label;
        std::string_view text;
        Match selection;
        std::string_view pattern;
        SearchOptions options;
        bool expected;
    } cases[] = {
        {"same bytes", "goto fin", {5, 3}, "fin", kCase, true},
        {"other case ignored", "goto FIN", {5, 3}, "fin", kForward, true},
        {"other case with match case", "goto FIN", {5, 3}, "fin", kCase, false},
        {"accented capital ignored", "\xC9t\xE9", {0, 3}, "\xE9t\xE9", kForward, true},
        {"longer selection", "goto fin", {4, 4}, "fin", kForward, false},
        {"empty selection and pattern", "abc", {1, 0}, "", kForward, false},
        {"piece of a word under whole word", "finale", {0, 3}, "fin", kWord, false},
        {"whole word at the end", "la fin", {3, 3}, "fin", kWord, true},
        {"selection past the end", "fin", {2, 3}, "fin", kForward, false},
        {"selection offset far past the end", "fin", {static_cast<std::size_t>(-2), 3}, "fin", kForward, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOccurrence(c.text, c.selection, c.pattern, c.options), c.expected) << c.label;
    }
}

}  // namespace
}  // namespace quillon::search
