/*
 * Holds the text rules by which a line declares a label, jumps to one or matches a jump's needle.
 * They work by plain substring search on lowered lines, and the returned names are views into the
 * line passed in.
 */
#include "analysis/core/label_rules.h"

#include "core/text/line_text.h"

namespace quillon::analysis {
namespace {

std::string_view NameRunAt(std::string_view line, std::size_t start) {
    std::size_t end = start;
    while (end < line.size() && IsNameChar(static_cast<unsigned char>(line[end])))
        ++end;
    // A start past the end must not reach substr, which would throw: a line ending in "goto" asks
    // for a position one beyond its size.
    return start < line.size() ? line.substr(start, end - start) : std::string_view{};
}

}  // namespace

bool ContainsJumpWord(std::string_view loweredLine) {
    return loweredLine.find("goto") != std::string_view::npos || loweredLine.find("call") != std::string_view::npos;
}

// Only the first colon counts. In "goto :fin" it follows a blank and precedes a letter, so the
// name is "fin"; in "c:\temp" a letter precedes it, so nothing is declared.
std::optional<std::string_view> FindDeclaredLabel(std::string_view loweredLine) {
    const std::size_t colon = loweredLine.find(':');
    if (colon == std::string_view::npos || colon + 1 >= loweredLine.size())
        return std::nullopt;
    if (colon > 0 && IsLabelLetter(static_cast<unsigned char>(loweredLine[colon - 1])))
        return std::nullopt;
    if (!IsLabelLetter(static_cast<unsigned char>(loweredLine[colon + 1])))
        return std::nullopt;
    return NameRunAt(loweredLine, colon + 1);
}

std::optional<std::string_view> FindJumpTarget(std::string_view loweredLine) {
    const std::size_t jump = loweredLine.find("goto");
    if (jump == std::string_view::npos)
        return std::nullopt;
    // The 5 skips "goto" and one separator: "goto fin" reads from offset 5. No value means no
    // "goto"; an empty value means one without a readable target.
    return NameRunAt(loweredLine, jump + 5);
}

bool IsEndOfFileTarget(std::string_view target) {
    const std::string lowered = text::LowerCaseCp1252(text::TrimBlanks(target));
    return lowered == ":eof" || lowered == "eof";
}

// "fin" and ":fin" both give ":fin". A target with its colon is returned with its case unchanged,
// so it must come from a lowered line.
std::string DeclarationNeedle(std::string_view target) {
    target = text::TrimBlanks(target);
    if (!target.empty() && target.front() == ':')
        return std::string(target);
    std::string needle(1, ':');
    needle += text::LowerCaseCp1252(target);
    return needle;
}

bool FirstOccurrenceEndsName(std::string_view loweredLine, std::string_view needle) {
    const std::size_t found = loweredLine.find(needle);
    if (found == std::string_view::npos)
        return false;
    const std::size_t after = found + needle.size();
    return after >= loweredLine.size() || !IsLabelLetter(static_cast<unsigned char>(loweredLine[after]));
}

}  // namespace quillon::analysis
