/*
 * Turns the action table into the rows of a shortcut list. EntriesOf copies the actions,
 * FilteredRows picks those of one category and has RowOf build their texts, ColumnSort orders the
 * rows and MapText writes them out as text. Each row carries the index of its entry, so it still
 * leads back there after filtering and sorting.
 */
#include "shortcuts/core/shortcut_map.h"

#include <algorithm>
#include <set>

namespace quillon::shortcuts {

std::vector<ShortcutEntry> EntriesOf(const ui::ActionTable& actions) {
    std::vector<ShortcutEntry> entries;
    entries.reserve(actions.Count());
    for (const ui::Action& action : actions.Actions())
        entries.push_back({action.name, action.caption, action.category, action.hint, action.shortCut});
    return entries;
}

// An index beyond the entries throws std::out_of_range.
MapRow RowOf(const std::vector<ShortcutEntry>& entries, std::size_t entry, const ui::KeyNameFallback& keyNames) {
    const ShortcutEntry& source = entries.at(entry);
    return {source.category, ui::StripAmpersands(source.caption), ui::ShortCutToText(source.keyBinding, keyNames),
            std::string(ui::LongHint(source.hint)), entry};
}

std::vector<MapRow> FilteredRows(const std::vector<ShortcutEntry>& entries,
                                 const std::string& filter,
                                 const ui::KeyNameFallback& keyNames) {
    const bool all = filter.empty() || filter == kAllItems;
    std::vector<MapRow> rows;
    // Rows keep the index within all entries: if only entries 1 and 3 match, the two rows carry 1
    // and 3, not 0 and 1.
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        if (all || entries[entry].category == filter)
            rows.push_back(RowOf(entries, entry, keyNames));
    }
    return rows;
}

std::vector<std::string> FilterChoices(const std::vector<ShortcutEntry>& entries) {
    // The set drops duplicates and sorts: File, Edit, File gives kAllItems, Edit, File.
    std::set<std::string> categories;
    for (const ShortcutEntry& entry : entries)
        categories.insert(entry.category);
    std::vector<std::string> choices{kAllItems};
    choices.insert(choices.end(), categories.begin(), categories.end());
    return choices;
}

void ColumnSort::Click(int column) {
    if (column == column_) {
        descending_ = !descending_;
    } else {
        column_ = column;
        // A newly clicked column starts descending; a second click on it turns to ascending.
        descending_ = true;
    }
}

const std::string& ColumnText(const MapRow& row, int column) {
    switch (column) {
        case kCommandColumn:
            return row.command;
        case kShortcutColumn:
            return row.shortcut;
        case kDescriptionColumn:
            return row.description;
        default:
            return row.category;
    }
}

void ColumnSort::Apply(std::vector<MapRow>& rows) const {
    // Stable, so that rows with equal texts keep the order they had.
    std::stable_sort(rows.begin(), rows.end(), [this](const MapRow& left, const MapRow& right) {
        const std::string& a = ColumnText(left, column_);
        const std::string& b = ColumnText(right, column_);
        // Descending swaps the operands instead of negating a < b, which would call equal texts
        // ordered and break the strict ordering stable_sort needs.
        return descending_ ? b < a : a < b;
    });
}

std::string MapText(const std::vector<MapRow>& rows) {
    std::string text;
    for (const MapRow& row : rows)
        text += row.category + '\t' + row.command + '\t' + row.shortcut + '\t' + row.description + "\r\n";
    return text;
}

ui::ShortCut WithRequiredModifier(ui::ShortCut shortCut) {
    if (ui::VirtualKeyOf(shortCut) == 0)
        return ui::kNoShortCut;
    const ui::ShortCut modifiers = shortCut & (ui::kShiftFlag | ui::kCtrlFlag | ui::kAltFlag);
    // Shift alone does not count as a modifier and is replaced: F5 and Shift+F5 both become
    // Alt+F5, while Ctrl+S stays as it is.
    if (modifiers == 0 || modifiers == ui::kShiftFlag)
        return ui::MakeShortCut(ui::VirtualKeyOf(shortCut), ui::kAltFlag);
    return shortCut;
}

}  // namespace quillon::shortcuts
