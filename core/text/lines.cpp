/*
 * Splits bytes into lines while tallying the breaks met, and joins lines again with a single break
 * style. SplitLines stores the tally's verdict beside the lines; passing it to JoinLines writes
 * mixed breaks back uniformly.
 */
#include "core/text/lines.h"

namespace quillon::text {

LineBreak LineBreakTally::Style() const {
    // Equality with a single bit means no other break was seen: LF alone gives 2, while LF and CR
    // together give 6 and fall through to CR LF.
    if (seen_ == 1u << static_cast<unsigned>(LineBreak::Lf))
        return LineBreak::Lf;
    if (seen_ == 1u << static_cast<unsigned>(LineBreak::Cr))
        return LineBreak::Cr;
    return LineBreak::CrLf;
}

SplitText SplitLines(std::string_view bytes) {
    SplitText result;
    LineBreakTally tally;
    std::size_t lineStart = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        result.lines.emplace_back(bytes.substr(lineStart, i - lineStart));
        std::size_t breakLength = 1;
        LineBreak found = c == '\n' ? LineBreak::Lf : LineBreak::Cr;
        // The pair must count as one break, or "a\r\nb" would gain an empty line in the middle.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            breakLength = 2;
            found = LineBreak::CrLf;
        }
        tally.Add(found);
        i += breakLength;
        lineStart = i;
    }
    // Text after the last break is a line too; "a\n" leaves none and stays one line, while empty
    // input still yields one.
    if (lineStart < bytes.size() || result.lines.empty()) {
        result.lines.emplace_back(bytes.substr(lineStart));
    }
    result.lineBreak = tally.Style();
    return result;
}

std::string_view LineBreakBytes(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::Lf:
            return "\n";
        case LineBreak::Cr:
            return "\r";
        case LineBreak::CrLf:
            break;
    }
    return "\r\n";
}

std::string JoinLines(const std::vector<std::string>& lines, LineBreak lineBreak) {
    const std::string_view separator = LineBreakBytes(lineBreak);
    std::size_t total = 0;
    // Adds up the exact output size, so the appends below never reallocate.
    for (const auto& line : lines)
        total += line.size() + separator.size();
    std::string out;
    out.reserve(total);
    for (const auto& line : lines) {
        out += line;
        out += separator;
    }
    return out;
}

}  // namespace quillon::text
