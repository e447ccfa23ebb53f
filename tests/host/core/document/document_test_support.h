#pragma once
// What the document holds, line by line, for comparing with a table's expected lines.

#include <string>
#include <vector>

#include "core/document/document.h"

namespace quillon::document {

inline std::vector<std::string> Lines(const Document& document) {
    std::vector<std::string> lines;
    for (std::size_t line = 0; line < document.LineCount(); ++line)
        lines.push_back(document.Line(line));
    return lines;
}

}  // namespace quillon::document
