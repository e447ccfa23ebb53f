#pragma once
// Where a byte of a line shows on screen: a tab advances to the next multiple of the tab width, every other byte
// takes one cell, and virtual space past the line's end counts one cell per column.

#include <cstddef>
#include <string_view>

namespace quillon::editing {

inline constexpr std::size_t kTabWidth = 8;

// The screen cell (0-based) where the byte at `column` starts; past the end, one cell per virtual column.
std::size_t DisplayColumnOf(std::string_view line, std::size_t column);

// The byte column whose cell boundary lies nearest to `displayColumn` (a click in a tab's right half goes after
// it); past the line's end, the matching virtual column.
std::size_t ColumnAtDisplay(std::string_view line, std::size_t displayColumn);

// Cells the whole line takes.
inline std::size_t DisplayWidth(std::string_view line) {
    return DisplayColumnOf(line, line.size());
}

}  // namespace quillon::editing
