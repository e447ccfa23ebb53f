#include "core/editing/crlf_offsets.h"

#include <algorithm>

namespace quillon::editing {

namespace {
constexpr std::size_t kBreakLength = 2;
}

std::size_t CrLfOffsetOf(const document::Document& document, document::TextPosition position) {
    const std::size_t line = std::min(position.line, document.LineCount() - 1);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < line; ++i)
        offset += document.LineLength(i) + kBreakLength;
    return offset + std::min(position.column, document.LineLength(line));
}

document::TextPosition PositionOfCrLfOffset(const document::Document& document, std::size_t offset) {
    const std::size_t lastLine = document.LineCount() - 1;
    for (std::size_t line = 0;; ++line) {
        const std::size_t length = document.LineLength(line);
        if (offset <= length || line == lastLine)
            return {line, std::min(offset, length)};
        if (offset < length + kBreakLength)
            return {line, length};
        offset -= length + kBreakLength;
    }
}

std::size_t CrLfTextLength(const document::Document& document) {
    return CrLfOffsetOf(document, {document.LineCount() - 1, document.LineLength(document.LineCount() - 1)});
}

}  // namespace quillon::editing
