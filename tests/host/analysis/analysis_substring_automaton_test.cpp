// The multi-pattern search behind the label index, against std::string_view::find on random small-alphabet
// texts where patterns overlap and nest.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/core/substring_automaton.h"

namespace quillon::analysis {
namespace {

// Both length bounds are inclusive. With only four letters, short patterns often repeat, nest in
// one another and occur in the text.
std::string RandomWord(std::mt19937& random, std::size_t minLength, std::size_t maxLength) {
    std::uniform_int_distribution<std::size_t> length(minLength, maxLength);
    std::uniform_int_distribution<int> letter(0, 3);
    std::string word(length(random), ' ');
    for (char& c : word)
        c = ":ab\xE9"[letter(random)];
    return word;
}

TEST(SubstringAutomatonTest, ReportsEveryOccurrenceOfEveryPattern) {
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round) {
        SubstringAutomaton automaton;
        std::vector<std::string> patterns;
        for (int p = 0; p < 6; ++p) {
            std::string pattern = RandomWord(random, 1, 4);
            const std::int32_t id = automaton.AddPattern(pattern);
            // Ids count up from 0 in the order patterns are first added, so an id equal to the
            // size of the list marks a new pattern. Adding ":a", "b", ":a" must give 0, 1, 0.
            if (static_cast<std::size_t>(id) == patterns.size())
                patterns.push_back(std::move(pattern));
            else
                ASSERT_EQ(patterns[static_cast<std::size_t>(id)], pattern) << "same pattern, same id";
        }
        automaton.Build();
        // The text may be empty, in which case both sets must be empty as well.
        const std::string text = RandomWord(random, 0, 30);

        std::set<std::pair<std::int32_t, std::size_t>> expected;
        for (std::size_t id = 0; id < patterns.size(); ++id) {
            // The search restarts one character after the last hit, not after its end, so
            // overlapping hits count: "aa" in "aaa" is found at 0 and 1. The end stored is the
            // index of the last matching character, here 1 and 2.
            for (std::size_t at = text.find(patterns[id]); at != std::string::npos;
                 at = text.find(patterns[id], at + 1))
                expected.emplace(static_cast<std::int32_t>(id), at + patterns[id].size() - 1);
        }
        std::set<std::pair<std::int32_t, std::size_t>> found;
        std::size_t lastEnd = 0;
        automaton.ForEachMatch(text, [&](std::int32_t id, std::size_t end) {
            // Equal ends are allowed because nested patterns can finish together, as "ab" and "b"
            // do.
            EXPECT_GE(end, lastEnd) << "ends come in order";
            lastEnd = end;
            EXPECT_TRUE(found.emplace(id, end).second) << "reported twice: " << patterns[static_cast<std::size_t>(id)];
            // The search must run through the whole text, since the set is compared with every
            // occurrence.
            return true;
        });
        EXPECT_EQ(found, expected) << "text '" << text << "'";
        for (std::size_t id = 0; id < patterns.size(); ++id)
            EXPECT_EQ(automaton.FindPattern(patterns[id]), static_cast<std::int32_t>(id));
    }
}

TEST(SubstringAutomatonTest, FindPatternKnowsOnlyWholePatterns) {
    SubstringAutomaton automaton;
    automaton.AddPattern("fin");
    automaton.AddPattern("final");
    automaton.Build();
    EXPECT_EQ(automaton.FindPattern("fin"), 0);
    EXPECT_EQ(automaton.FindPattern("final"), 1);
    // "fina" is only a step on the way to "final" and was never added, so it must not be taken for
    // a pattern; "finale" runs past the end of one.
    EXPECT_EQ(automaton.FindPattern("fina"), -1);
    EXPECT_EQ(automaton.FindPattern("finale"), -1);
    EXPECT_EQ(automaton.FindPattern(""), -1);
}

}  // namespace
}  // namespace quillon::analysis
