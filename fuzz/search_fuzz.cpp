// Find, find all and replace all against a naive search that tries every position.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding/cp1252_letters.h"
#include "core/search/find.h"
#include "core/search/replace.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace quillon::search;
using quillon::encoding::Cp1252ToLower;
using quillon::encoding::IsCp1252WordChar;

// The reference test the library's results are held against: a bytewise comparison at one
// position, then a look at the two neighbouring characters for whole words.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view pattern, const SearchOptions& options) {
    // The position is tested before the subtraction, so `text.size() - at` can't wrap. An empty
    // pattern matches nowhere; if it matched, NaiveFindAll would add zero to its position and loop
    // for ever.
    if (pattern.empty() || at > text.size() || pattern.size() > text.size() - at)
        return false;
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        auto a = static_cast<unsigned char>(text[at + j]);
        auto b = static_cast<unsigned char>(pattern[j]);
        if (!options.matchCase) {
            a = Cp1252ToLower(a);
            b = Cp1252ToLower(b);
        }
        if (a != b)
            return false;
    }
    if (!options.wholeWord)
        return true;
    const std::size_t end = at + pattern.size();
    // Only the characters just outside the match count, and the start and end of the text are
    // boundaries too. What the pattern itself begins or ends with isn't looked at.
    const bool wordBefore = at > 0 && IsCp1252WordChar(static_cast<unsigned char>(text[at - 1]));
    const bool wordAfter = end < text.size() && IsCp1252WordChar(static_cast<unsigned char>(text[end]));
    return !wordBefore && !wordAfter;
}

std::optional<Match> NaiveFind(std::string_view text,
                               std::size_t from,
                               std::string_view pattern,
                               const SearchOptions& options) {
    if (!options.backwards) {
        // A start past the end of the text skips the loop and finds nothing.
        for (std::size_t at = from; at <= text.size(); ++at) {
            if (MatchesAt(text, at, pattern, options))
                return Match{at, pattern.size()};
        }
        return std::nullopt;
    }
    // The last match that ends at or before `from`.
    const std::size_t end = std::min(from, text.size());
    // The test comes before the decrement, so the body sees `end` down to 0 without the unsigned
    // index wrapping. In "abab" with `from` 3, "ab" at 2 would end at 4 and is refused, so the
    // match at 0 wins.
    for (std::size_t at = end + 1; at-- > 0;) {
        if (at + pattern.size() <= end && MatchesAt(text, at, pattern, options))
            return Match{at, pattern.size()};
    }
    return std::nullopt;
}

// Matches don't overlap: "aa" in "aaa" gives only offset 0, as the search resumes at 2. The
// direction option plays no part here.
std::vector<Match> NaiveFindAll(std::string_view text,
                                std::size_t from,
                                std::string_view pattern,
                                const SearchOptions& options) {
    std::vector<Match> matches;
    for (std::size_t at = from; at <= text.size();) {
        if (MatchesAt(text, at, pattern, options)) {
            matches.push_back({at, pattern.size()});
            at += pattern.size();
        } else {
            ++at;
        }
    }
    return matches;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    SearchOptions options;
    options.matchCase = input.ConsumeBool();
    options.wholeWord = input.ConsumeBool();
    options.backwards = input.ConsumeBool();
    const std::string pattern = input.ConsumeRandomLengthString(24);
    const std::string replacement = input.ConsumeRandomLengthString(8);
    const auto fromChoice = input.ConsumeIntegral<std::uint16_t>();
    // Drawn without regard to the text, so the selection may lie partly or wholly past its end;
    // MatchesAt then answers false.
    const Match selection{input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegralInRange<std::size_t>(0, 30)};
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::size_t from = fromChoice % (text.size() + 3);  // a little past the end too

    FUZZ_CHECK(Find(text, from, pattern, options) == NaiveFind(text, from, pattern, options));
    const std::vector<Match> all = FindAll(text, from, pattern, options);
    FUZZ_CHECK(all == NaiveFindAll(text, from, pattern, options));
    // MatchesAt knows nothing of the selection's length, so that is compared separately.
    const bool occurrence = selection.length == pattern.size() && MatchesAt(text, selection.offset, pattern, options);
    FUZZ_CHECK(IsOccurrence(text, selection, pattern, options) == occurrence);

    const ReplaceStep step = PlanReplace(text, selection, from, pattern, replacement, options);
    FUZZ_CHECK(step.edit.has_value() == occurrence);
    // After a replacement the search resumes behind the inserted text: offset 4 with three new
    // characters gives 7.
    FUZZ_CHECK(step.searchFrom == (occurrence ? selection.offset + replacement.size() : from));

    std::string expected;
    std::size_t copied = 0;
    for (const Match& match : all) {
        // `copied` is the end of the previous match. The matches ascend without overlapping, so
        // this length can't go below zero.
        expected.append(text, copied, match.offset - copied);
        expected += replacement;
        copied = match.End();
    }
    expected.append(text, copied);
    const std::vector<Edit> edits = PlanReplaceAll(text, from, pattern, replacement, options);
    FUZZ_CHECK(edits.size() == all.size());
    FUZZ_CHECK(ApplyEdits(text, edits) == expected);
    return 0;
}
