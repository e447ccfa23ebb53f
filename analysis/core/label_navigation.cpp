/*
 * Answers navigation questions about labels directly from the editor's lines, keeping the case in
 * which names were written. JumpsOf extracts the jumps of one line and DeclaredLabel its label;
 * the other searches loop over the lines with these two and compare without case. Nothing is
 * cached, so each call sees the lines as they are passed.
 */
#include "analysis/core/label_navigation.h"

#include "analysis/core/batch_statements.h"

namespace quillon::analysis {
namespace {

bool EndsLabelName(char c) {
    return IsBlank(c) || c == '&' || c == '|' || c == '(' || c == ')' || c == '<' || c == '>' || c == '+' || c == ':' ||
           c == ',' || c == ';' || c == '=' || c == '"';
}

// The result is empty when the text starts with an ending character, and callers treat that as no
// name. It is a view into `text`.
std::string_view NameAt(std::string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !EndsLabelName(text[end]))
        ++end;
    return text.substr(0, end);
}

// Offsets count from the start of the line; `end` is one past the target's last character.
// `target` is a view into the scanned line and must not outlive it.
struct Jump {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view target;
};

// The jumps of a line with a label target of their own.
std::vector<Jump> JumpsOf(std::string_view line) {
    std::vector<Jump> jumps;
    for (const BatchCommand& command : ScanLine(line, 0).commands) {
        const bool isGoto = EqualsNoCase(command.word, "goto");
        if (!isGoto && !EqualsNoCase(command.word, "call"))
            continue;
        // The subtraction is valid only while `rest` is a view into `line`. It turns the position
        // into a line offset, so that `end` can be compared with an editor column.
        const std::size_t restStart = static_cast<std::size_t>(command.rest.data() - line.data());
        std::size_t at = restStart;
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at < line.size() && line[at] == ':')
            ++at;
        else if (!isGoto)
            continue;  // "call" of another program
        // In "goto :fin" the blank and the colon are passed, the name starts at 6, and the jump
        // covers 0 to 9. A target holding '%' or '!' is only known when the script runs, so it is
        // dropped with the end-of-file target.
        const std::string_view target = NameAt(line.substr(at));
        if (target.empty() || target.find('%') != std::string_view::npos ||
            target.find('!') != std::string_view::npos || EqualsNoCase(target, "eof"))
            continue;
        jumps.push_back({command.start, at + target.size(), target});
    }
    return jumps;
}

}  // namespace

std::optional<std::string> JumpTargetAt(std::string_view line, std::size_t column) {
    for (const Jump& jump : JumpsOf(line)) {
        // Both ends are included, so a caret just after the last letter of the target still hits
        // the jump.
        if (column >= jump.begin && column <= jump.end)
            return std::string(jump.target);
    }
    return std::nullopt;
}

std::optional<std::string> DeclaredLabel(std::string_view line) {
    if (!IsLabelLine(line))
        return std::nullopt;
    // IsLabelLine must accept the line first, since the colon search relies on finding one. For
    // "::note" the name would start at the second colon, which ends it at once, so such a remark
    // declares nothing.
    const std::string_view name = NameAt(line.substr(line.find(':') + 1));
    if (name.empty())
        return std::nullopt;
    return std::string(name);
}

// One leading colon is dropped from `name`, because declared names are stored without it. An empty
// name finds nothing, as DeclaredLabel does not return one.
std::optional<std::int32_t> FindLabelDeclaration(std::span<const std::string> lines, std::string_view name) {
    if (name.starts_with(':'))
        name.remove_prefix(1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> declared = DeclaredLabel(lines[i]);
        if (declared && EqualsNoCase(*declared, name))
            return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

std::vector<std::int32_t> FindJumpsTo(std::span<const std::string> lines, std::string_view name) {
    if (name.starts_with(':'))
        name.remove_prefix(1);
    std::vector<std::int32_t> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (const Jump& jump : JumpsOf(lines[i])) {
            if (EqualsNoCase(jump.target, name)) {
                found.push_back(static_cast<std::int32_t>(i));
                // A line is listed once even if several of its jumps go to the label, as in "goto
                // fin & goto fin".
                break;
            }
        }
    }
    return found;
}

// A label declared twice appears twice, each time with its own line.
std::vector<LabelLine> ListLabels(std::span<const std::string> lines) {
    std::vector<LabelLine> labels;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<std::string> name = DeclaredLabel(lines[i]))
            labels.push_back({std::move(*name), static_cast<std::int32_t>(i)});
    }
    return labels;
}

std::vector<LabelLine> FilterLabels(const std::vector<LabelLine>& labels, std::string_view typed) {
    // Blanks go first, so that the colon in " :fi" is at the front and can be removed, leaving
    // "fi".
    std::string_view wanted = TrimBlanks(typed);
    if (wanted.starts_with(':'))
        wanted.remove_prefix(1);
    std::vector<LabelLine> kept;
    for (const LabelLine& label : labels) {
        if (FindNoCase(label.name, wanted) != std::string_view::npos)
            kept.push_back(label);
    }
    return kept;
}

}  // namespace quillon::analysis
