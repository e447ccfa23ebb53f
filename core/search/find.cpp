/*
 * Finds a byte pattern forwards, backwards, everywhere, or at one given place. The public
 * functions reject an empty pattern, then pick the case-sensitive or case-blind instance of a
 * template, so the inner loops carry no run-time case test. PatternSearcher folds the pattern once
 * and prepares its tables; Next and Previous then check bounds and choose between a rare-byte scan
 * and Horspool by pattern length. A candidate counts only when its bytes match and, if whole words
 * are asked for, no word character touches it.
 */
#include "core/search/find.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/encoding/cp1252_letters.h"
#include "core/search/byte_scan.h"

namespace quillon::search {
namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

bool IsWordByte(char c) {
    return encoding::IsCp1252WordChar(static_cast<unsigned char>(c));
}

// Looks at the text around the match, not only up to the search start: a backwards search must not take the
// caret for the end of a word.
bool IsWholeWord(std::string_view text, std::size_t offset, std::size_t length) {
    // The start and end of the text count as boundaries: "cat" is a whole word at offset 2 of "a
    // cat", but not at offset 3 of "concat".
    if (offset > 0 && IsWordByte(text[offset - 1]))
        return false;
    const std::size_t end = offset + length;
    return end >= text.size() || !IsWordByte(text[end]);
}

template <bool kIgnoreCase>
unsigned char Key(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if constexpr (kIgnoreCase) {
        return encoding::Cp1252ToLower(byte);
    } else {
        return byte;
    }
}

// Bytes of batch text and prose from the most to the least frequent; any other byte counts as rarer still.
constexpr std::string_view kCommonBytes = " eastirnoulcdpm%\r\nfh.\\\"gvb:ESATRIONLCDPUM=1-0_y2/k>3w4x5j6z7q8\t9F()&|!";

constexpr std::array<unsigned char, 256> kByteRank = [] {
    std::array<unsigned char, 256> rank{};
    rank.fill(255);
    for (std::size_t i = 0; i < kCommonBytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(kCommonBytes[i]);
        // A byte's rank is its position in the list: the space gets 0 and e gets 1. As 255 also
        // marks a byte not ranked yet, a byte listed twice would keep its first, more frequent
        // rank.
        if (rank[byte] == 255)
            rank[byte] = static_cast<unsigned char>(i);
    }
    return rank;
}();

// Short patterns are found by their rarest byte, which a scan finds several bytes at a time; longer ones by
// Boyer-Moore-Horspool in either direction, where a miss costs about one byte read per pattern length.
constexpr std::size_t kShortPattern = 3;

template <bool kIgnoreCase>
class PatternSearcher {
public:
    PatternSearcher(std::string_view pattern, bool wholeWord) : wholeWord_(wholeWord) {
        key_.resize(pattern.size());
        std::transform(pattern.begin(), pattern.end(), key_.begin(),
                       [](char c) { return static_cast<char>(Key<kIgnoreCase>(c)); });
        const std::size_t m = key_.size();
        std::array<std::size_t, 256> forwardByKey;
        std::array<std::size_t, 256> backwardByKey;
        forwardByKey.fill(m);
        backwardByKey.fill(m);
        // Distance from a byte's last place in the pattern, the final position excluded, to the
        // pattern's end: for "abcab", a gives 1, b 3, c 2 and anything else 5. Leaving out the
        // final position keeps each skip at 1 or more; a skip of 0 would loop forever.
        for (std::size_t j = 0; j + 1 < m; ++j)
            forwardByKey[static_cast<unsigned char>(key_[j])] = m - 1 - j;
        // The mirror image, running downwards so that the smallest position wins: "abcab" gives a
        // 3, b 1 and c 2. Position 0 is left out for the same reason.
        for (std::size_t j = m; j-- > 1;)
            backwardByKey[static_cast<unsigned char>(key_[j])] = j;
        // The skips are spread over all 256 raw bytes, so a search can look one up with the text
        // byte as it stands; E and e share a skip when case is ignored.
        for (std::size_t b = 0; b < 256; ++b) {
            const unsigned char k = Key<kIgnoreCase>(static_cast<char>(b));
            forwardSkip_[b] = forwardByKey[k];
            backwardSkip_[b] = backwardByKey[k];
        }
        // The strict comparison keeps the first of equally rare bytes. For "the" the ranks are 4,
        // 19 and 1, so h is chosen and rareIndex_ is 1.
        for (std::size_t j = 1; j < m; ++j) {
            if (kByteRank[static_cast<unsigned char>(key_[j])] >
                kByteRank[static_cast<unsigned char>(key_[rareIndex_])])
                rareIndex_ = j;
        }
        rare_ = m > 0 ? static_cast<unsigned char>(key_[rareIndex_]) : 0;
        rareTwin_ = rare_;
        // When no other byte folds to rare_, the twin stays equal to it and ScanForward takes its
        // memchr branch.
        for (std::size_t b = 0; b < 256; ++b) {
            if (b != rare_ && Key<kIgnoreCase>(static_cast<char>(b)) == rare_)
                rareTwin_ = static_cast<unsigned char>(b);
        }
    }

    // The first start in [from, text.size() - m] where the pattern occurs, or kNotFound.
    std::size_t Next(std::string_view text, std::size_t from) const {
        const std::size_t m = key_.size();
        if (m == 0 || text.size() < m || from > text.size() - m)
            return kNotFound;
        return m <= kShortPattern ? NextByRareByte(text, from) : NextByHorspool(text, from);
    }

    // The last start at or before lastStart where the pattern occurs, or kNotFound.
    std::size_t Previous(std::string_view text, std::size_t lastStart) const {
        const std::size_t m = key_.size();
        if (m == 0 || text.size() < m)
            return kNotFound;
        lastStart = std::min(lastStart, text.size() - m);
        return m <= kShortPattern ? PreviousByRareByte(text, lastStart) : PreviousByHorspool(text, lastStart);
    }

    bool Matches(std::string_view text, std::size_t offset) const {
        // The offset test must come first: it keeps the subtraction from wrapping when a selection
        // starts beyond the text.
        return offset <= text.size() && key_.size() <= text.size() - offset &&
               EqualAt(text.data() + offset, key_.size()) && (!wholeWord_ || IsWholeWord(text, offset, key_.size()));
    }

private:
    std::size_t NextByRareByte(std::string_view text, std::size_t from) const {
        const std::size_t lastStart = text.size() - key_.size();
        // p runs over places of the rare byte, not over starts: with rareIndex_ 1, a hit at 8
        // stands for a start at 7. Beginning at from + rareIndex_ means p - rareIndex_ cannot fall
        // below from.
        for (std::size_t p = from + rareIndex_;; ++p) {
            p = ScanForward(text, p, rare_, rareTwin_);
            if (p == kNoByte || p - rareIndex_ > lastStart)
                return kNotFound;
            if (Matches(text, p - rareIndex_))
                return p - rareIndex_;
        }
    }

    std::size_t PreviousByRareByte(std::string_view text, std::size_t lastStart) const {
        // ScanBackward takes an exclusive bound, so the + 1 lets a match at lastStart itself be
        // found; setting end to p after a failed candidate leaves that byte out of the next scan.
        for (std::size_t end = lastStart + rareIndex_ + 1;;) {
            const std::size_t p = ScanBackward(text, end, rare_, rareTwin_);
            if (p == kNoByte || p < rareIndex_)
                return kNotFound;
            if (Matches(text, p - rareIndex_))
                return p - rareIndex_;
            end = p;
        }
    }

    std::size_t NextByHorspool(std::string_view text, std::size_t from) const {
        const std::size_t m = key_.size();
        const std::size_t lastStart = text.size() - m;
        const char* data = text.data();
        const auto lastKey = static_cast<unsigned char>(key_[m - 1]);
        for (std::size_t i = from; i <= lastStart;) {
            const char last = data[i + m - 1];
            if (Key<kIgnoreCase>(last) == lastKey && EqualAt(data + i, m - 1) &&
                (!wholeWord_ || IsWholeWord(text, i, m))) {
                return i;
            }
            // The skip depends only on the byte under the pattern's end, so it holds after a
            // mismatch and after a refused whole-word test alike.
            i += forwardSkip_[static_cast<unsigned char>(last)];
        }
        return kNotFound;
    }

    std::size_t PreviousByHorspool(std::string_view text, std::size_t lastStart) const {
        const std::size_t m = key_.size();
        const char* data = text.data();
        const auto firstKey = static_cast<unsigned char>(key_[0]);
        for (std::size_t i = lastStart;;) {
            const char first = data[i];
            if (Key<kIgnoreCase>(first) == firstKey && EqualAt(data + i + 1, m - 1, 1) &&
                (!wholeWord_ || IsWholeWord(text, i, m))) {
                return i;
            }
            const std::size_t skip = backwardSkip_[static_cast<unsigned char>(first)];
            // Tested before subtracting, as i is unsigned and would wrap below zero.
            if (i < skip)
                return kNotFound;
            i -= skip;
        }
    }

    // Whether `count` bytes at `at` equal the key from `keyStart` on.
    bool EqualAt(const char* at, std::size_t count, std::size_t keyStart = 0) const {
        if constexpr (!kIgnoreCase) {
            return std::memcmp(at, key_.data() + keyStart, count) == 0;
        } else {
            for (std::size_t j = 0; j < count; ++j) {
                // Only the text side is folded here; key_ was folded in the constructor.
                if (Key<true>(at[j]) != static_cast<unsigned char>(key_[keyStart + j]))
                    return false;
            }
            return true;
        }
    }

    std::string key_;
    bool wholeWord_;
    std::array<std::size_t, 256> forwardSkip_;
    std::array<std::size_t, 256> backwardSkip_;
    std::size_t rareIndex_ = 0;
    unsigned char rare_ = 0;
    unsigned char rareTwin_ = 0;  // the same letter in the other case when case is ignored
};

template <bool kIgnoreCase>
std::optional<Match> FindWith(std::string_view text,
                              std::size_t from,
                              std::string_view pattern,
                              const SearchOptions& options) {
    const PatternSearcher<kIgnoreCase> searcher(pattern, options.wholeWord);
    const std::size_t m = pattern.size();
    std::size_t found = kNotFound;
    if (!options.backwards) {
        found = searcher.Next(text, from);
    } else {
        const std::size_t end = std::min(from, text.size());
        // The match must finish by end, so its start is at most end - m: with from at 10 in a
        // longer text and a three-byte pattern, 7. With fewer than m bytes before end there is no
        // room, and the subtraction would wrap.
        if (end >= m)
            found = searcher.Previous(text, end - m);
    }
    if (found == kNotFound)
        return std::nullopt;
    return Match{found, m};
}

template <bool kIgnoreCase>
std::vector<Match> FindAllWith(std::string_view text,
                               std::size_t from,
                               std::string_view pattern,
                               const SearchOptions& options) {
    const PatternSearcher<kIgnoreCase> searcher(pattern, options.wholeWord);
    std::vector<Match> matches;
    // Resuming at the end of a match prevents overlaps: "aa" in "aaaaa" gives 0 and 2. This moves
    // forward only because FindAll has refused an empty pattern.
    for (std::size_t found = searcher.Next(text, from); found != kNotFound;
         found = searcher.Next(text, found + pattern.size())) {
        matches.push_back({found, pattern.size()});
    }
    return matches;
}

}  // namespace

std::optional<Match> Find(std::string_view text,
                          std::size_t from,
                          std::string_view pattern,
                          const SearchOptions& options) {
    if (pattern.empty())
        return std::nullopt;
    // The template flag means ignoring case, so matchCase selects the false instance.
    return options.matchCase ? FindWith<false>(text, from, pattern, options)
                             : FindWith<true>(text, from, pattern, options);
}

std::vector<Match> FindAll(std::string_view text,
                           std::size_t from,
                           std::string_view pattern,
                           const SearchOptions& options) {
    if (pattern.empty())
        return {};
    return options.matchCase ? FindAllWith<false>(text, from, pattern, options)
                             : FindAllWith<true>(text, from, pattern, options);
}

bool IsOccurrence(std::string_view text, Match selection, std::string_view pattern, const SearchOptions& options) {
    // Matches compares the pattern's own length from the offset, so a selection that is longer or
    // shorter must be refused here.
    if (pattern.empty() || selection.length != pattern.size())
        return false;
    return options.matchCase ? PatternSearcher<false>(pattern, options.wholeWord).Matches(text, selection.offset)
                             : PatternSearcher<true>(pattern, options.wholeWord).Matches(text, selection.offset);
}

}  // namespace quillon::search
