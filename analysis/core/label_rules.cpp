#include "analysis/core/label_rules.h"

#include "core/encoding/cp1252_letters.h"

namespace quillon::analysis {
namespace {

std::string_view NameRunAt(std::string_view line, std::size_t start) {
    std::size_t end = start;
    while (end < line.size() && IsNameChar(static_cast<unsigned char>(line[end])))
        ++end;
    return start < line.size() ? line.substr(start, end - start) : std::string_view{};
}

}  // namespace

std::string LowerCaseLine(std::string_view line) {
    std::string lowered(line);
    for (char& c : lowered)
        c = static_cast<char>(encoding::Cp1252ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

bool ContainsJumpWord(std::string_view loweredLine) {
    return loweredLine.find("goto") != std::string_view::npos || loweredLine.find("call") != std::string_view::npos;
}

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
    return NameRunAt(loweredLine, jump + 5);
}

bool IsEndOfFileTarget(std::string_view target) {
    const std::string lowered = LowerCaseLine(TrimBlanks(target));
    return lowered == ":eof" || lowered == "eof";
}

std::string DeclarationNeedle(std::string_view target) {
    target = TrimBlanks(target);
    if (!target.empty() && target.front() == ':')
        return std::string(target);
    std::string needle(1, ':');
    needle += LowerCaseLine(target);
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
