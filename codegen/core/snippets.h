#pragma once
// The command snippets of the "&Commandes" menu as data: each one an action of category "Commandes" that writes
// fixed lines of batch code at the caret's line, in one of three ways. No snippet asks for a value; one warns first.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/menu_model.h"

namespace quillon::codegen {

inline constexpr char kSnippetCategory[] = "Commandes";

enum class SnippetMode {
    // The lines go into the line list at the caret's line, the first taking its place; the caret keeps its line
    // and column, so it ends on the first inserted line.
    kInsertAbove,
    // The caret goes to column 1 (the selection is dropped) and the text is typed there; the caret ends after it.
    kTypeAtLineStart,
    // The text is added to the end of the caret's line; the caret stays where it was.
    kAppendToLine,
};

struct Snippet {
    std::string_view action;   // "CmdPause"
    std::string_view caption;  // UTF-8, with its mnemonic ampersand
    SnippetMode mode;
    std::string_view text;  // UTF-8; several lines are separated by '\n', trailing blanks belong to the line
    // UTF-8; when set, shown as a warning with a single OK button before the insertion, which follows regardless.
    std::string_view warning{};
};

// In declaration order (the order of the catalogue, not of the menu).
std::span<const Snippet> Snippets();

// The snippet's lines as the editor holds them: CP1252, one string per line.
std::vector<std::string> SnippetLines(const Snippet& snippet);

// The "&Commandes" submenu of the menu bar: the snippets, with the keyword toggles "ToolCls", "ToolEcho" and
// "ToolREM" where they belong.
ui::MenuItemSpec CommandsMenu();

}  // namespace quillon::codegen
