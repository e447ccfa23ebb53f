#include "app/core/keyword_toggle.h"

#include <algorithm>
#include <unordered_set>

#include "core/encoding/cp1252_letters.h"

namespace quillon::app {
namespace {

constexpr std::array<KeywordToggleRow, kKeywordToggleCount> kRows = {{
    {"ToolREM", "rem", "REM ", 4},
    {"ToolEcho", "echo", "echo ", 5},
    {"ToolCls", "cls", "cls ", 4},
    {"ToolVar", "set", "set ", 4},
    {"ToolGoto", "goto", "goto ", 5},
}};

// Spaces and control characters (up to code 32) removed at both ends.
std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::string LowerCase(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(encoding::Cp1252ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

// "rem" alone or "rem " and more; "remark" and "rem\tx" do not carry it.
bool CarriesKeyword(std::string_view loweredStripped, std::string_view keyword) {
    return loweredStripped == keyword ||
           (loweredStripped.size() > keyword.size() && loweredStripped.starts_with(keyword) &&
            loweredStripped[keyword.size()] == ' ');
}

}  // namespace

const KeywordToggleRow& KeywordToggleRowOf(KeywordToggle which) {
    return kRows.at(static_cast<std::size_t>(which));
}

KeywordToggleResult ToggleKeyword(KeywordToggle which, std::string_view line, int caretColumn) {
    const KeywordToggleRow& row = KeywordToggleRowOf(which);
    caretColumn = std::max(1, caretColumn);
    const std::string_view stripped = StripBlanks(line);
    KeywordToggleResult result;
    if (CarriesKeyword(LowerCase(stripped), row.keyword)) {
        // The indentation goes with the keyword: the rest is stripped again and becomes the whole line.
        result.kind = KeywordToggleResult::Kind::kRemove;
        result.line = std::string(StripBlanks(stripped.substr(row.keyword.size())));
        result.caretColumn = std::max(1, caretColumn - row.caretShift);
        return result;
    }
    result.kind = KeywordToggleResult::Kind::kInsert;
    result.typedText = std::string(row.insertedText);
    result.line = result.typedText + std::string(line);
    result.caretColumn = caretColumn + row.caretShift;
    if (which == KeywordToggle::kGoto && stripped.empty()) {
        // The caret stays one column beyond the typed "goto ", where the chosen label will be typed; the editor
        // pads the line up to it.
        result.caretColumn = static_cast<int>(row.insertedText.size()) + 2;
        result.opensLabelChooser = true;
    }
    return result;
}

std::array<bool, kKeywordToggleCount> PressedToggles(std::string_view caretLine) {
    const std::string lowered = LowerCase(caretLine);
    std::array<bool, kKeywordToggleCount> pressed{};
    for (std::size_t index = 0; index < kRows.size(); ++index)
        pressed[index] = lowered.find(kRows[index].keyword) != std::string::npos;
    return pressed;
}

std::vector<std::string> LabelsForChooser(const std::vector<std::string>& lines) {
    std::vector<std::string> labels;
    std::unordered_set<std::string_view> seen;  // views into `lines`, which outlive the loop
    for (const std::string& line : lines) {
        const std::string_view stripped = StripBlanks(line);
        if (stripped.size() < 2 || stripped.front() != ':')
            continue;
        const std::string_view label = stripped.substr(1);
        if (seen.insert(label).second)
            labels.emplace_back(label);
    }
    return labels;
}

}  // namespace quillon::app
