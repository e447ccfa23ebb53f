/*
 * Decides whether a word is a batch keyword by binary search over one sorted table fixed at
 * compile time. The comparison folds ASCII case as it goes, so callers pass the word as typed and
 * no lowered copy is made. The same table is handed out as a read-only span.
 */
#include "core/syntax/batch_keywords.h"

#include <algorithm>
#include <iterator>

namespace quillon::syntax {
namespace {

constexpr std::string_view kKeywords[] = {
    "assoc",
    "aux",
    "break",
    "call",
    "cd",
    "chdir",
    "cls",
    "cmdextversion",
    "color",
    "con",
    "copy",
    "date",
    "defined",
    "del",
    "dir",
    "disabledelayedexpansion",
    "disableextensions",
    "do",
    "echo",
    "else",
    "enabledelayedexpansion",
    "enableextensions",
    "endlocal",
    "equ",
    "erase",
    "errorlevel",
    "exist",
    "exit",
    "for",
    "ftype",
    "geq",
    "goto",
    "gtr",
    "if",
    "in",
    "leq",
    "lss",
    "md",
    "mkdir",
    "mklink",
    "move",
    "neq",
    "not",
    "nul",
    "path",
    "pause",
    "popd",
    "prn",
    "prompt",
    "pushd",
    "rd",
    "rem",
    "ren",
    "rename",
    "rmdir",
    "set",
    "setlocal",
    "shift",
    "start",
    "time",
    "title",
    "type",
    "ver",
    "verify",
    "vol",
};

// This checks plain byte order while the search folds case; the two orders agree only as long as
// the entries are lower case.
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords)),
              "the keyword list must stay sorted for the binary search");

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Negative, zero or positive as a sorts before, with or after b, ignoring ASCII case.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Unsigned, so that bytes from 128 up sort after the ASCII letters even where char is
        // signed.
        const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
        const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When the common part is equal the shorter one sorts first, "ren" before "rename".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Comes to 23, from "disabledelayedexpansion"; longer words are turned away without a search.
constexpr std::size_t kLongestKeyword = [] {
    std::size_t longest = 0;
    for (const std::string_view keyword : kKeywords)
        longest = std::max(longest, keyword.size());
    return longest;
}();

}  // namespace

std::span<const std::string_view> BatchKeywords() {
    return kKeywords;
}

bool IsBatchKeyword(std::string_view word) {
    if (word.empty() || word.size() > kLongestKeyword)
        return false;
    // Finds the first keyword not less than the word. "cat" lands on "cd", so equality still has
    // to be checked; "zip" lands on the end, which must not be dereferenced.
    const auto found = std::lower_bound(
        std::begin(kKeywords), std::end(kKeywords), word,
        [](std::string_view keyword, std::string_view w) { return CompareIgnoringCase(keyword, w) < 0; });
    return found != std::end(kKeywords) && CompareIgnoringCase(*found, word) == 0;
}

}  // namespace quillon::syntax
