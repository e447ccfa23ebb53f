#include "core/editing/crlf_offsets.h"

#include <algorithm>

namespace quillon::editing {

std::size_t CrLfOffsetOf(const document::Document& document, document::TextPosition position) {
    const std::size_t line = std::min(position.line, document.LineCount() - 1);
    return document.CrLfLineStart(line) + std::min(position.column, document.LineLength(line));
}

document::TextPosition PositionOfCrLfOffset(const document::Document& document, std::size_t offset) {
    const std::size_t line = document.LineOfCrLfOffset(offset);
    // Inside the CR LF pair or past the end of the last line: the line's end.
    return {line, std::min(offset - document.CrLfLineStart(line), document.LineLength(line))};
}

std::size_t CrLfTextLength(const document::Document& document) {
    return CrLfOffsetOf(document, {document.LineCount() - 1, document.LineLength(document.LineCount() - 1)});
}

}  // namespace quillon::editing
