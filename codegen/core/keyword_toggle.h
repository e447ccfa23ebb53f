#pragma once
// The five keyword toggles of the "Outils" toolbar (remark, echo, clear screen, variable, jump) as pure text rules
// on the caret's line, in CP1252 bytes: whether a press removes the keyword or types it, where the caret goes, when
// the jump toggle opens the label chooser, which buttons show pressed, and the labels that chooser offers.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::codegen {

// In the order of the toolbar's buttons; also the index into PressedToggles.
enum class KeywordToggle : int { kRem, kEcho, kCls, kVar, kGoto };
inline constexpr int kKeywordToggleCount = 5;

struct KeywordToggleRow {
    std::string_view action;        // the main window's action, e.g. "ToolREM"
    std::string_view keyword;       // lower case, e.g. "rem"
    std::string_view insertedText;  // typed at column 1, e.g. "REM "; the caret moves with it
};

const KeywordToggleRow& KeywordToggleRowOf(KeywordToggle which);

struct KeywordToggleResult {
    enum class Kind { kRemove, kInsert };
    Kind kind = Kind::kInsert;
    // kRemove: the whole line's new text, written straight into the line list.
    // kInsert: what the line reads once `typedText` has been typed at column 1.
    std::string line;
    // kInsert: the text to type at column 1 as one undoable step; empty for kRemove.
    std::string typedText;
    // 1-based caret column once the change is done.
    int caretColumn = 1;
    // kInsert of the jump toggle on a line that held only blanks: the label chooser opens at the caret.
    bool opensLabelChooser = false;
};

// What a press of the toggle does to `line`, the caret standing at `caretColumn` (1-based, possibly beyond the end
// of the text).
KeywordToggleResult ToggleKeyword(KeywordToggle which, std::string_view line, int caretColumn);

// For each toggle, in KeywordToggle order: whether the lower-cased caret line contains its keyword anywhere.
std::array<bool, kKeywordToggleCount> PressedToggles(std::string_view caretLine);

// The labels the jump toggle's chooser offers: each line that, stripped, starts with ":" and has more after it gives
// the rest of that stripped line; document order, exact duplicates dropped. Sorting is the caller's.
std::vector<std::string> LabelsForChooser(const std::vector<std::string>& lines);

}  // namespace quillon::codegen
