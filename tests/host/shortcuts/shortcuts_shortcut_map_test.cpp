/*
 * Follows shortcut data from actions to text: actions become entries, entries become filtered
 * rows, and rows are sorted or joined into tab-separated lines. Rows carry the index of their
 * entry, which leads back to the action after filtering or sorting. ColumnSort keeps its column
 * and direction between clicks, and Apply then reorders the rows in place. The last test stands
 * apart and covers the modifier rule for typed keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shortcuts/core/shortcut_map.h"

namespace quillon::shortcuts {
namespace {

using ui::MakeShortCut;

// Tests refer to these entries by index, so their order matters: the two Fichier actions stand at
// 0 and 2 with another category between them. FileOpen has no hint and SampleFOR no shortcut,
// which gives the empty cells expected below.
std::vector<ShortcutEntry> Entries() {
    ui::ActionTable table;
    table.Add(ui::MakeAction("FileSave", "&Enregistrer", "Enregistrer|Enregistre le fichier",
                             MakeShortCut('S', ui::kCtrlFlag), "Fichier"));
    table.Add(ui::MakeAction("SoftCon", "&Console", "Ouvre une console", MakeShortCut(ui::vk::kF1 + 5), "Programme"));
    table.Add(ui::MakeAction("FileOpen", "&Ouvrir...", "", MakeShortCut('O', ui::kCtrlFlag), "Fichier"));
    table.Add(ui::MakeAction("SampleFOR", "Boucle &For...", "", ui::kNoShortCut, "Exemples"));
    return EntriesOf(table);
}

std::vector<std::string> Column(const std::vector<MapRow>& rows, int column) {
    std::vector<std::string> texts;
    for (const MapRow& row : rows)
        texts.push_back(ColumnText(row, column));
    return texts;
}

TEST(ShortcutMapRows, ShowTheActionsWithPlainCaptionsShortcutTextsAndLongHints) {
    const std::vector<MapRow> rows = FilteredRows(Entries(), kAllItems, {});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].category, "Fichier");
    // The caption loses its ampersand, and the description is the part of the hint after the bar.
    EXPECT_EQ(rows[0].command, "Enregistrer");
    EXPECT_EQ(rows[0].shortcut, "Ctrl+S");
    EXPECT_EQ(rows[0].description, "Enregistre le fichier");
    EXPECT_EQ(rows[1].shortcut, "F6");
    EXPECT_EQ(rows[1].description, "Ouvre une console") << "a hint without '|' is its own long part";
    EXPECT_EQ(rows[3].shortcut, "");
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].entry, i);
}

TEST(ShortcutMapRows, FilterKeepsOneCategoryAndTheFirstChoiceShowsAll) {
    const std::vector<ShortcutEntry> entries = Entries();
    // Categories come sorted and once each after the choice for all: Fichier occurs twice in the
    // table and once here.
    EXPECT_EQ(FilterChoices(entries), (std::vector<std::string>{kAllItems, "Exemples", "Fichier", "Programme"}));
    const std::vector<MapRow> files = FilteredRows(entries, "Fichier", {});
    EXPECT_EQ(Column(files, kCommandColumn), (std::vector<std::string>{"Enregistrer", "Ouvrir..."}));
    EXPECT_EQ(files[1].entry, 2u) << "a filtered row still finds its entry";
    EXPECT_EQ(FilteredRows(entries, kAllItems, {}).size(), entries.size());
    EXPECT_TRUE(FilteredRows(entries, "Aucune", {}).empty());
}

TEST(ShortcutMapSort, SameColumnTwiceReversesAndAnotherColumnStartsOver) {
    std::vector<MapRow> rows = FilteredRows(Entries(), kAllItems, {});
    ColumnSort sort;
    // The first click on a new column sorts descending, the second ascending.
    sort.Click(kCommandColumn);
    sort.Apply(rows);
    const std::vector<std::string> first = Column(rows, kCommandColumn);
    EXPECT_EQ(first, (std::vector<std::string>{"Ouvrir...", "Enregistrer", "Console", "Boucle For..."}));
    sort.Click(kCommandColumn);
    sort.Apply(rows);
    // Comparing with the exact reverse works because the four commands differ; equal rows would
    // keep their order and break the mirror.
    EXPECT_EQ(Column(rows, kCommandColumn), std::vector<std::string>(first.rbegin(), first.rend()));
    sort.Click(kShortcutColumn);
    EXPECT_TRUE(sort.Descending());
    sort.Apply(rows);
    // Empty text is the lowest value, so the action without a shortcut comes last in descending
    // order.
    EXPECT_EQ(Column(rows, kShortcutColumn), (std::vector<std::string>{"F6", "Ctrl+S", "Ctrl+O", ""}));
}

TEST(ShortcutMapSort, ComparesBytesWithCaseAndKeepsEqualRowsInPlace) {
    std::vector<MapRow> rows = {{"b", "", "", "", 0}, {"B", "", "", "", 1}, {"a", "", "", "", 2}, {"B", "", "", "", 3}};
    ColumnSort sort;
    sort.Click(kCategoryColumn);  // the category column starts as the sort column: this flips it
    sort.Apply(rows);
    std::vector<std::size_t> order;
    for (const MapRow& row : rows)
        order.push_back(row.entry);
    // Ascending by byte value: B is 66, a is 97, b is 98. Both B rows come first, and 1 stays
    // before 3 because the sort is stable; ignoring case would put a first.
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 3, 2, 0}));
}

TEST(ShortcutMapText, TabSeparatedLinesEndedByCrLf) {
    std::vector<MapRow> rows = FilteredRows(Entries(), "Fichier", {});
    // The last row ends with CR LF too, and an empty description still leaves its tab, so both
    // lines have four cells.
    EXPECT_EQ(MapText(rows), "Fichier\tEnregistrer\tCtrl+S\tEnregistre le fichier\r\nFichier\tOuvrir...\tCtrl+O\t\r\n");
    EXPECT_EQ(MapText({}), "");
}

TEST(ShortcutField, BareAndShiftOnlyKeysAreTakenWithAlt) {
    // Without Ctrl or Alt the key gets Alt, and a lone Shift is replaced rather than joined:
    // Shift+A becomes Alt+A. Combinations holding Ctrl or Alt pass unchanged. No shortcut stays
    // none, so an empty field does not turn into a bare Alt.
    const struct {
        ui::ShortCut typed;
        ui::ShortCut expected;
    } cases[] = {
        {MakeShortCut('A'), MakeShortCut('A', ui::kAltFlag)},
        {MakeShortCut('A', ui::kShiftFlag), MakeShortCut('A', ui::kAltFlag)},
        {MakeShortCut(ui::vk::kF1), MakeShortCut(ui::vk::kF1, ui::kAltFlag)},
        {MakeShortCut('A', ui::kShiftFlag | ui::kCtrlFlag), MakeShortCut('A', ui::kShiftFlag | ui::kCtrlFlag)},
        {MakeShortCut('X', ui::kCtrlFlag), MakeShortCut('X', ui::kCtrlFlag)},
        {MakeShortCut('X', ui::kAltFlag | ui::kShiftFlag), MakeShortCut('X', ui::kAltFlag | ui::kShiftFlag)},
        {ui::kNoShortCut, ui::kNoShortCut},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithRequiredModifier(c.typed), c.expected) << std::hex << c.typed;
}

}  // namespace
}  // namespace quillon::shortcuts
