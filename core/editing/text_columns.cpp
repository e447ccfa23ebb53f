/*
 * Converts between byte columns and screen cells by walking from the line's start, since a tab's
 * width depends on the cell it begins in.
 */
#include "core/editing/text_columns.h"

namespace quillon::editing {
namespace {

std::size_t Advance(std::size_t cell, char byte) {
    // From cell 3 a tab goes to 8, from cell 8 to 16.
    return byte == '\t' ? (cell / kTabWidth + 1) * kTabWidth : cell + 1;
}

}  // namespace

std::size_t DisplayColumnOf(std::string_view line, std::size_t column) {
    std::size_t cell = 0;
    const std::size_t inLine = column < line.size() ? column : line.size();
    for (std::size_t i = 0; i < inLine; ++i)
        cell = Advance(cell, line[i]);
    return cell + (column - inLine);
}

std::size_t ColumnAtDisplay(std::string_view line, std::size_t displayColumn) {
    std::size_t cell = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::size_t next = Advance(cell, line[i]);
        // For a tab over cells 3 to 8, display column 5 gives i and 6 gives i + 1.
        if (displayColumn < next)
            return (displayColumn - cell) * 2 < next - cell ? i : i + 1;
        cell = next;
    }
    return line.size() + (displayColumn - cell);
}

}  // namespace quillon::editing
