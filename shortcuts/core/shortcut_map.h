#pragma once
// The shortcut editor's model: one entry per command, taken from the action list when the editor opens (so that
// every command declared by any feature appears), the rows the list shows, its filter, its column sort, the text
// copied to the clipboard and the rule that turns a bare key into an Alt shortcut.

#include <cstddef>
#include <string>
#include <vector>

#include "core/ui/action_table.h"
#include "core/ui/shortcut.h"

namespace quillon::shortcuts {

inline constexpr char kAllItems[] = "Tous les éléments.";

struct ShortcutEntry {
    std::string actionName;
    std::string caption;  // with its ampersands
    std::string category;
    std::string hint;
    ui::ShortCut keyBinding = ui::kNoShortCut;
};

// One entry per action, in the list's order.
std::vector<ShortcutEntry> EntriesOf(const ui::ActionTable& actions);

struct MapRow {
    std::string category;
    std::string command;      // the caption without "&"
    std::string shortcut;     // its text, empty for none
    std::string description;  // the long part of the hint
    std::size_t entry = 0;    // the entry the row shows
};

enum MapColumn { kCategoryColumn = 0, kCommandColumn, kShortcutColumn, kDescriptionColumn, kColumnCount };

MapRow RowOf(const std::vector<ShortcutEntry>& entries, std::size_t entry, const ui::KeyNameFallback& keyNames);

// The rows of the entries of `filter` in entry order; kAllItems (or an empty filter) shows every entry.
std::vector<MapRow> FilteredRows(const std::vector<ShortcutEntry>& entries,
                                 const std::string& filter,
                                 const ui::KeyNameFallback& keyNames);

// The filter's choices: kAllItems first, then every category once, sorted.
std::vector<std::string> FilterChoices(const std::vector<ShortcutEntry>& entries);

// Clicking a header: the same column flips the direction, another one becomes the sort column in the first
// direction, which orders its texts from the greatest down. Texts compare by their bytes, case counting.
class ColumnSort {
public:
    void Click(int column);
    int Column() const { return column_; }
    bool Descending() const { return descending_; }
    void Apply(std::vector<MapRow>& rows) const;

private:
    int column_ = kCategoryColumn;
    bool descending_ = true;
};

const std::string& ColumnText(const MapRow& row, int column);

// Category, command, shortcut and description separated by tabs, each row ended by CR LF.
std::string MapText(const std::vector<MapRow>& rows);

// The shortcut field takes no bare key and no Shift-only key: the key is taken with Alt alone instead.
ui::ShortCut WithRequiredModifier(ui::ShortCut shortCut);

}  // namespace quillon::shortcuts
