#pragma once
// Finding a pattern in the document's bytes (code page 1252), from a byte offset, without wrapping around.
// Ignoring case follows code page 1252 ("é" finds "É", "œ" finds "Œ"), and a whole word is one not touching a
// letter (accented letters included), a digit or an underscore on either side.
//
// A caret in virtual space, past the end of its line, is at the line's end for these functions.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quillon::search {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool backwards = false;
};

struct Match {
    std::size_t offset = 0;
    std::size_t length = 0;

    std::size_t End() const { return offset + length; }

    friend bool operator==(const Match&, const Match&) = default;
};

// Forward: the first match starting at or after `from`. Backwards: the last match ending at or before `from`.
// An empty pattern matches nothing.
std::optional<Match> Find(std::string_view text,
                          std::size_t from,
                          std::string_view pattern,
                          const SearchOptions& options);

// Every match starting at or after `from`, in order, none overlapping the one before; the direction option is
// ignored.
std::vector<Match> FindAll(std::string_view text,
                           std::size_t from,
                           std::string_view pattern,
                           const SearchOptions& options);

// Whether the selected bytes are an occurrence of the pattern under the options, whole-word test included.
bool IsOccurrence(std::string_view text, Match selection, std::string_view pattern, const SearchOptions& options);

}  // namespace quillon::search
