#include "codegen/core/keyword_toggle.h"

#include <algorithm>
#include <unordered_set>

#include "core/text/line_text.h"

namespace quillon::codegen {
namespace {

constexpr std::array<KeywordToggleRow, kKeywordToggleCount> kRows = {{
    {"ToolREM", "rem", "REM "},
    {"ToolEcho", "echo", "echo "},
    {"ToolCls", "cls", "cls "},
    {"ToolVar", "set", "set "},
    {"ToolGoto", "goto", "goto "},
}};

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
    const std::string_view stripped = text::TrimBlanks(line);
    KeywordToggleResult result;
    if (CarriesKeyword(text::LowerCaseCp1252(stripped), row.keyword)) {
        // The indentation goes with the keyword: the rest is stripped again and becomes the whole line.
        result.kind = KeywordToggleResult::Kind::kRemove;
        result.line = std::string(text::TrimBlanks(stripped.substr(row.keyword.size())));
        result.caretColumn = std::max(1, caretColumn - static_cast<int>(row.insertedText.size()));
        return result;
    }
    result.kind = KeywordToggleResult::Kind::kInsert;
    result.typedText = std::string(row.insertedText);
    result.line = result.typedText + std::string(line);
    result.caretColumn = caretColumn + static_cast<int>(row.insertedText.size());
    if (which == KeywordToggle::kGoto && stripped.empty()) {
        // The caret stays one column beyond the typed "goto ", where the chosen label will be typed; the editor
        // pads the line up to it.
        result.caretColumn = static_cast<int>(row.insertedText.size()) + 2;
        result.opensLabelChooser = true;
    }
    return result;
}

std::array<bool, kKeywordToggleCount> PressedToggles(std::string_view caretLine) {
    const std::string lowered = text::LowerCaseCp1252(caretLine);
    std::array<bool, kKeywordToggleCount> pressed{};
    for (std::size_t index = 0; index < kRows.size(); ++index)
        pressed[index] = lowered.find(kRows[index].keyword) != std::string::npos;
    return pressed;
}

std::vector<std::string> LabelsForChooser(const std::vector<std::string>& lines) {
    std::vector<std::string> labels;
    std::unordered_set<std::string_view> seen;  // views into `lines`, which outlive the loop
    for (const std::string& line : lines) {
        const std::string_view stripped = text::TrimBlanks(line);
        if (stripped.size() < 2 || stripped.front() != ':')
            continue;
        const std::string_view label = stripped.substr(1);
        if (seen.insert(label).second)
            labels.emplace_back(label);
    }
    return labels;
}

}  // namespace quillon::codegen
