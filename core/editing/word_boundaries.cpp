/*
 * Sorts bytes into blank, word and other, and finds word edges by scanning one line for the place
 * where the class changes.
 */
#include "core/editing/word_boundaries.h"

#include "core/encoding/cp1252_letters.h"

namespace quillon::editing {
namespace {

enum class ByteClass { Blank, Word, Other };

ByteClass ClassOf(char byte) {
    if (byte == ' ' || byte == '\t')
        return ByteClass::Blank;
    return encoding::IsCp1252WordChar(static_cast<unsigned char>(byte)) ? ByteClass::Word : ByteClass::Other;
}

}  // namespace

std::size_t NextWordStart(std::string_view line, std::size_t column) {
    if (column >= line.size())
        return line.size();
    const ByteClass start = ClassOf(line[column]);
    std::size_t at = column;
    // A blank start skips this loop and leaves the work to the next one. In "foo  bar", column 1
    // runs to 3 here, then over the blanks to 5.
    while (at < line.size() && ClassOf(line[at]) == start && start != ByteClass::Blank)
        ++at;
    while (at < line.size() && ClassOf(line[at]) == ByteClass::Blank)
        ++at;
    return at;
}

std::size_t PreviousWordStart(std::string_view line, std::size_t column) {
    if (column > line.size())
        return line.size();
    std::size_t at = column;
    // Looks at the byte left of the caret, so from column 5 of "foo  bar" it backs up to 3, and
    // the run loop then reaches 0.
    while (at > 0 && ClassOf(line[at - 1]) == ByteClass::Blank)
        --at;
    if (at == 0)
        return 0;
    const ByteClass run = ClassOf(line[at - 1]);
    while (at > 0 && ClassOf(line[at - 1]) == run)
        --at;
    return at;
}

ColumnRange WordAt(std::string_view line, std::size_t column) {
    std::size_t at = column;
    if (at >= line.size() || ClassOf(line[at]) == ByteClass::Blank) {
        // The tests on `at` come first because they keep line[at - 1] in range. Column 3 of "foo"
        // passes and selects 0 to 3.
        if (at == 0 || at > line.size() || ClassOf(line[at - 1]) == ByteClass::Blank)
            return {column, column};
        --at;
    }
    const ByteClass run = ClassOf(line[at]);
    std::size_t begin = at;
    std::size_t end = at;
    while (begin > 0 && ClassOf(line[begin - 1]) == run)
        --begin;
    while (end < line.size() && ClassOf(line[end]) == run)
        ++end;
    return {begin, end};
}

}  // namespace quillon::editing
