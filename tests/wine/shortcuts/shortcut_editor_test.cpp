// The shortcut editor driven as a user would: rows edited by double click and by Enter, the field's Alt rule, a
// shortcut another command holds, the filter and the column sort, view-only mode, and the new shortcuts at work in
// the menus and accelerators at once.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/menu_model.h"
#include "platform/wide.h"
#include "shortcuts/shortcut_commands.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::shortcuts {
namespace {

using Form = TKYRKeyBoardMapForm;
using wine_test::DialogSteps;

HWND List(HWND dialog) {
    return ::GetDlgItem(dialog, Form::kMapViewId);
}

int RowCount(HWND dialog) {
    return static_cast<int>(::SendMessageW(List(dialog), LVM_GETITEMCOUNT, 0, 0));
}

// The list view copies the text into the buffer given here, cutting it to 255 characters and a
// closing zero. Column 0 is the item itself and higher numbers are its subitems.
std::wstring Cell(HWND dialog, int row, int column) {
    wchar_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::size(text));
    ::SendMessageW(List(dialog), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
}

std::vector<std::wstring> ColumnTexts(HWND dialog, int column) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < RowCount(dialog); ++row)
        texts.push_back(Cell(dialog, row, column));
    return texts;
}

// Returns the first row whose command text matches exactly. A miss is recorded as a test failure
// but does not stop the test, so callers go on with -1.
int RowOfCommand(HWND dialog, const std::wstring& command) {
    for (int row = 0; row < RowCount(dialog); ++row) {
        if (Cell(dialog, row, kCommandColumn) == command)
            return row;
    }
    ADD_FAILURE() << "no row for " << platform::Narrow(command);
    return -1;
}

void SelectRow(HWND dialog, int row) {
    LVITEMW state{};
    // The mask names the bits to change and the state gives their new values, so the row gets both
    // selection and focus, as a click would give them.
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(List(dialog), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&state));
}

void DoubleClickRow(HWND dialog, int row) {
    SelectRow(dialog, row);
    RECT bounds{};
    // LVM_GETITEMRECT reads from the left field which part of the row is wanted, then overwrites
    // the whole structure with the rectangle.
    bounds.left = LVIR_LABEL;
    ::SendMessageW(List(dialog), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    // A point just inside the label at half the row's height: a label from left 2, top 20 to
    // bottom 38 gives (6, 29).
    const LPARAM at = MAKELPARAM(bounds.left + 4, (bounds.top + bounds.bottom) / 2);
    ::SendMessageW(List(dialog), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageW(List(dialog), WM_LBUTTONUP, 0, at);
}

// The dialog manager turns Enter into an IDOK command to the dialog, so sending that command
// stands for the key. The focus goes to the list first, as it would be for a user who presses
// Enter on a row.
void PressEnterOnRow(HWND dialog, int row) {
    SelectRow(dialog, row);
    ::SetFocus(List(dialog));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

bool FieldShown(HWND dialog) {
    // IsWindowVisible also looks at the parents, so this is true only while the dialog itself is
    // visible too.
    return ::IsWindowVisible(::GetDlgItem(dialog, Form::kHotKeyId)) != FALSE;
}

// A key typed into the shortcut field with no modifier held.
void TypeBareKey(HWND dialog, WPARAM key) {
    // The messages go straight to the field and leave the keyboard state alone, so no modifier
    // counts as held. The last argument of WM_KEYUP carries the bits that a real release has: key
    // was down, key is going up.
    const HWND field = ::GetDlgItem(dialog, Form::kHotKeyId);
    ::SendMessageW(field, WM_KEYDOWN, key, 1);
    ::SendMessageW(field, WM_KEYUP, key, 0xC0000001);
}

// Sets the field without any keystroke. The low byte is the virtual key and the high byte the
// HOTKEYF flags, so Ctrl+S is 0x0253, and 0 empties the field.
void SetField(HWND dialog, WORD hotKey) {
    ::SendMessageW(::GetDlgItem(dialog, Form::kHotKeyId), HKM_SETHOTKEY, hotKey, 0);
}

// The focus goes back to the list: the field commits.
void LeaveField(HWND dialog) {
    ::SetFocus(List(dialog));
}

// CB_SETCURSEL changes the selection without notifying the parent, so the helper sends
// CBN_SELCHANGE itself. Without it the dialog would not learn of the new filter.
void ChooseFilter(HWND dialog, const std::wstring& category) {
    const HWND filter = ::GetDlgItem(dialog, Form::kFilterId);
    const LRESULT index =
        ::SendMessageW(filter, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(category.c_str()));
    // A failed ASSERT returns from this helper only, and the calling step goes on with the filter
    // unchanged.
    ASSERT_NE(index, CB_ERR) << platform::Narrow(category);
    ::SendMessageW(filter, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Form::kFilterId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(filter));
}

// A click on the column's header, as the mouse makes it.
void ClickHeader(HWND dialog, int column) {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(List(dialog), LVM_GETHEADER, 0, 0));
    RECT bounds{};
    ::SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&bounds));
    // The middle of the header item keeps the click away from the dividers at its edges, where it
    // would start a resize instead of a sort.
    const LPARAM at = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(header, WM_LBUTTONUP, 0, at);
}

void Close(HWND dialog) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

class ShortcutEditorTest : public ::testing::Test {
protected:
    // Runs while commands and menu still exist, since members are destroyed only after the
    // destructor's body.
    ~ShortcutEditorTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(commands));
        // Commands other features declare, after the editor's own: the editor must list them all.
        host.actions.Add(ui::MakeAction("FileSave", "&Enregistrer", "Enregistrer|Enregistre le fichier courant",
                                        ui::MakeShortCut('S', ui::kCtrlFlag), "Fichier", [this] { ++saves; }));
        host.actions.Add(
            ui::MakeAction("FileOpen", "&Ouvrir...", "", ui::MakeShortCut('O', ui::kCtrlFlag), "Fichier", [] {}));
        host.actions.Add(ui::MakeAction("SoftCon", "&Console", "", ui::MakeShortCut(VK_F6), "Programme", [] {}));
        // MenuText addresses these items by position: 0 is FileSave, 1 FileOpen, 2 SoftCon.
        menu = host.actions.BuildPopupMenu({"FileSave", "FileOpen", "SoftCon", "SoftEditBindings"});
    }

    // Runs the editor through its own command, with the steps acting on the open dialog. The
    // driver has to exist before Execute, which returns only once the modal dialog is closed. The
    // final count catches a dialog that closed before all steps had their turn.
    void Edit(std::vector<DialogSteps::Step> steps) {
        // Taken now because the vector is moved into the driver on the next line.
        const std::size_t count = steps.size();
        DialogSteps driver(std::move(steps));
        host.actions.Execute(host.actions.CommandIdOf("SoftEditBindings"));
        EXPECT_EQ(driver.StepsRun(), count);
    }

    // The text includes the tab and the shortcut after it, so it shows whether the menu followed
    // an edit.
    std::wstring MenuText(int position) const {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu.get(), static_cast<UINT>(position), text, 128, MF_BYPOSITION);
        return text;
    }

    // The accelerator the table holds for the command, 0 for none.
    WORD AcceleratorKeyOf(std::string_view name) {
        // Fetched anew at each call, so the answer reflects the table in force after an edit.
        const HACCEL table = host.actions.Accelerators();
        // With a null buffer CopyAcceleratorTableW returns the number of entries, which sizes the
        // vector for the second call.
        std::vector<ACCEL> entries(static_cast<std::size_t>(::CopyAcceleratorTableW(table, nullptr, 0)));
        ::CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
        // Rebuilds the shortcut in the form that MakeShortCut gives, so the two can be compared:
        // key 'A' (0x41) with FALT becomes 0x8041.
        for (const ACCEL& entry : entries) {
            if (entry.cmd == host.actions.CommandIdOf(name))
                return static_cast<WORD>(entry.key | ((entry.fVirt & FALT) ? 0x8000 : 0) |
                                         ((entry.fVirt & FCONTROL) ? 0x4000 : 0) |
                                         ((entry.fVirt & FSHIFT) ? 0x2000 : 0));
        }
        return 0;
    }

    // commands is built from host, so host has to be declared before it and is destroyed after it.
    wine_test::FakeHost host;
    ShortcutCommands commands{host};
    platform::MenuHandle menu;
    int saves = 0;
};

TEST_F(ShortcutEditorTest, ListsEveryCommandOfTheActionListWithItsTexts) {
    // The texts are copied out of the dialog because its controls are gone by the time Edit
    // returns.
    std::vector<std::wstring> commandsShown;
    std::wstring saveRow[4];
    Edit({[&](HWND dialog) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(dialog, caption, 64);
        EXPECT_STREQ(caption, L"Racoucis clavier");
        commandsShown = ColumnTexts(dialog, kCommandColumn);
        const int row = RowOfCommand(dialog, L"Enregistrer");
        for (int column = 0; column < 4; ++column)
            saveRow[column] = Cell(dialog, row, column);
        Close(dialog);
    }});
    // Rows stand in the order in which the actions were added, the editor's own command first, and
    // captions lose their & mark.
    EXPECT_EQ(commandsShown,
              (std::vector<std::wstring>{L"Editer les raccourcis", L"Enregistrer", L"Ouvrir...", L"Console"}));
    EXPECT_EQ(saveRow[0], L"Fichier");
    EXPECT_EQ(saveRow[2], L"Ctrl+S");
    // The action's hint is "Enregistrer|Enregistre le fichier courant", and the row shows only the
    // part after the bar.
    EXPECT_EQ(saveRow[3], L"Enregistre le fichier courant");
}

TEST_F(ShortcutEditorTest, ABareKeyIsTakenWithAltAndWorksAtOnce) {
    // Starts as true so that the check after Edit fails if the first step never ran.
    bool shownBeforeEdit = true;
    std::wstring rowText;
    Edit({[&](HWND dialog) {
              shownBeforeEdit = FieldShown(dialog);
              DoubleClickRow(dialog, RowOfCommand(dialog, L"Console"));
          },
          [&](HWND dialog) {
              EXPECT_TRUE(FieldShown(dialog));
              EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, Form::kHotKeyId));
              TypeBareKey(dialog, 'A');
              LeaveField(dialog);
          },
          [&](HWND dialog) {
              EXPECT_FALSE(FieldShown(dialog));
              rowText = Cell(dialog, RowOfCommand(dialog, L"Console"), kShortcutColumn);
              Close(dialog);
          }});
    EXPECT_FALSE(shownBeforeEdit);
    EXPECT_EQ(rowText, L"Alt+A");
    // One edit has to reach three places: the action itself, the menu caption and the accelerator
    // table.
    EXPECT_EQ(host.actions.Get("SoftCon").shortCut, ui::MakeShortCut('A', ui::kAltFlag));
    EXPECT_EQ(MenuText(2), L"&Console\tAlt+A");
    EXPECT_EQ(AcceleratorKeyOf("SoftCon"), ui::MakeShortCut('A', ui::kAltFlag));
}

TEST_F(ShortcutEditorTest, AShortcutAnotherCommandHoldsIsGivenWithoutCheck) {
    Edit({[&](HWND dialog) { PressEnterOnRow(dialog, RowOfCommand(dialog, L"Ouvrir...")); },
          [&](HWND dialog) {
              // Ctrl+S already belongs to FileSave, so the field is given a shortcut in use.
              SetField(dialog, MAKEWORD('S', HOTKEYF_CONTROL));
              Close(dialog);  // closing while the field is shown commits it
          }});
    EXPECT_EQ(host.actions.Get("FileOpen").shortCut, ui::MakeShortCut('S', ui::kCtrlFlag));
    EXPECT_EQ(host.actions.Get("FileSave").shortCut, ui::MakeShortCut('S', ui::kCtrlFlag)) << "still held";
    EXPECT_EQ(MenuText(0), L"&Enregistrer\tCtrl+S");
    EXPECT_EQ(MenuText(1), L"&Ouvrir...\tCtrl+S");
}

TEST_F(ShortcutEditorTest, AnEmptiedFieldRemovesTheShortcut) {
    Edit({[&](HWND dialog) { DoubleClickRow(dialog, RowOfCommand(dialog, L"Enregistrer")); },
          [&](HWND dialog) {
              SetField(dialog, 0);
              LeaveField(dialog);
          },
          [&](HWND dialog) { Close(dialog); }});
    EXPECT_EQ(host.actions.Get("FileSave").shortCut, ui::kNoShortCut);
    // With no shortcut left, the tab before it goes too, and the accelerator table holds no entry
    // for the command.
    EXPECT_EQ(MenuText(0), L"&Enregistrer");
    EXPECT_EQ(AcceleratorKeyOf("FileSave"), 0);
}

TEST_F(ShortcutEditorTest, FilterShowsOneCategoryAndTheFirstChoiceAllAgain) {
    std::vector<std::wstring> choices;
    std::vector<std::wstring> files;
    int all = 0;
    Edit({[&](HWND dialog) {
        const HWND filter = ::GetDlgItem(dialog, Form::kFilterId);
        for (int index = 0; index < static_cast<int>(::SendMessageW(filter, CB_GETCOUNT, 0, 0)); ++index) {
            // CB_GETLBTEXT takes no buffer size, so every choice has to stay below 64 characters
            // here.
            wchar_t text[64] = {};
            ::SendMessageW(filter, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
            choices.push_back(text);
        }
        ChooseFilter(dialog, L"Fichier");
        files = ColumnTexts(dialog, kCommandColumn);
        EXPECT_EQ(::GetFocus(), List(dialog)) << "the focus goes back to the list";
        ChooseFilter(dialog, L"Tous les éléments.");
        all = RowCount(dialog);
        Close(dialog);
    }});
    // The choice for all elements comes first, then each category once, although two commands
    // share "Fichier".
    EXPECT_EQ(choices, (std::vector<std::wstring>{L"Tous les éléments.", L"Fichier", L"Programme"}));
    EXPECT_EQ(files, (std::vector<std::wstring>{L"Enregistrer", L"Ouvrir..."}));
    // The three commands added in SetUp and the editor's own.
    EXPECT_EQ(all, 4);
}

TEST_F(ShortcutEditorTest, ClickingAColumnTwiceReversesTheRows) {
    std::vector<std::wstring> once;
    std::vector<std::wstring> twice;
    std::wstring editedCommand;
    Edit({[&](HWND dialog) {
              // The first click already sorts from last to first, so after the second one
              // "Console" stands in row 0.
              ClickHeader(dialog, kCommandColumn);
              once = ColumnTexts(dialog, kCommandColumn);
              ClickHeader(dialog, kCommandColumn);
              twice = ColumnTexts(dialog, kCommandColumn);
              // A sorted row still edits its own command.
              DoubleClickRow(dialog, 0);
          },
          [&](HWND dialog) {
              // The high byte holds both flags: 'B' (0x42) with Ctrl and Shift gives 0x0342.
              SetField(dialog, MAKEWORD('B', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
              LeaveField(dialog);
          },
          [&](HWND dialog) {
              // The row is read by position, which also checks that the edit did not disturb the
              // sort.
              editedCommand = Cell(dialog, 0, kCommandColumn);
              Close(dialog);
          }});
    EXPECT_EQ(once, (std::vector<std::wstring>{L"Ouvrir...", L"Enregistrer", L"Editer les raccourcis", L"Console"}));
    EXPECT_EQ(twice, std::vector<std::wstring>(once.rbegin(), once.rend()));
    EXPECT_EQ(editedCommand, L"Console");
    EXPECT_EQ(host.actions.Get("SoftCon").shortCut, ui::MakeShortCut('B', ui::kCtrlFlag | ui::kShiftFlag));
}

// Another program may hold the clipboard for a moment. The marker text then turns up in the failed
// comparison and tells this case from a wrong copy.
std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr))
        return L"(clipboard busy)";
    // The handle stays the clipboard's property, so it is unlocked but not freed, and the text is
    // copied before the clipboard is closed.
    if (const HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

TEST_F(ShortcutEditorTest, CopyPutsTheShownRowsInTheirOrderOnTheClipboard) {
    Edit({[&](HWND dialog) {
        ChooseFilter(dialog, L"Fichier");
        ClickHeader(dialog, kCommandColumn);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Form::kCopyButtonId, BN_CLICKED), 0);
        Close(dialog);
    }});
    // Columns are parted by tabs and each row ends with CR LF. "Ouvrir..." has no description, so
    // its line ends with a tab, and it comes first because one click on the header sorts
    // downwards.
    EXPECT_EQ(ClipboardText(),
              L"Fichier\tOuvrir...\tCtrl+O\t\r\nFichier\tEnregistrer\tCtrl+S\tEnregistre le fichier courant\r\n");
}

// Uses no host or action list: the entries go straight to the editor, without an owner window, and
// are checked afterwards in the same vector.
TEST(ShortcutEditorViewOnly, DoubleClickAndEnterEditNothing) {
    std::vector<ShortcutEntry> entries = {{"FileSave", "&Enregistrer", "Fichier", "", ui::MakeShortCut('S', 0x4000)}};
    // Starts as true so that a second step that never ran cannot pass for a hidden field.
    bool shown = true;
    DialogSteps driver({[&](HWND dialog) {
                            DoubleClickRow(dialog, 0);
                            PressEnterOnRow(dialog, 0);
                        },
                        [&](HWND dialog) {
                            shown = FieldShown(dialog);
                            Close(dialog);
                        }});
    // Blocks until the second step closes the dialog, so the driver has to be set up before this
    // call.
    EditShortcutMap(nullptr, entries, {false, true});
    EXPECT_FALSE(shown);
    EXPECT_EQ(entries[0].keyBinding, ui::MakeShortCut('S', 0x4000));
}

}  // namespace
}  // namespace quillon::shortcuts
