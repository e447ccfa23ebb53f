#include "core/document/line_breaks.h"

#include <algorithm>

namespace quillon::document {

text::LineBreak FirstBreakStyle(std::string_view bytes) {
    const auto found = std::find_if(bytes.begin(), bytes.end(), IsBreakByte);
    if (found == bytes.end())
        return text::LineBreak::CrLf;
    if (*found == '\n')
        return text::LineBreak::Lf;
    const auto next = found + 1;
    return next != bytes.end() && *next == '\n' ? text::LineBreak::CrLf : text::LineBreak::Cr;
}

std::size_t FinalBreakLength(std::string_view bytes) {
    if (bytes.ends_with("\r\n"))
        return 2;
    if (!bytes.empty() && IsBreakByte(bytes.back()))
        return 1;
    return 0;
}

}  // namespace quillon::document
