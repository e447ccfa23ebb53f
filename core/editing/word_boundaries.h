#pragma once
// Word-wise caret moves and the word a double click selects, within one line of CP1252 bytes. A word is a run of
// letters (accented ones included), digits and underscores; other non-blank bytes form runs of their own.

#include <cstddef>
#include <string_view>

namespace quillon::editing {

struct ColumnRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const ColumnRange&, const ColumnRange&) = default;
};

// The start of the next run after `column`, or the line's end when none follows.
std::size_t NextWordStart(std::string_view line, std::size_t column);
// The start of the run before `column` (blanks skipped), or 0. From virtual space, the line's end first.
std::size_t PreviousWordStart(std::string_view line, std::size_t column);
// The run under `column` (the one ending there when the byte at `column` is a blank); empty when there is none.
ColumnRange WordAt(std::string_view line, std::size_t column);

}  // namespace quillon::editing
