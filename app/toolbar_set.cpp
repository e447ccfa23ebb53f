/*
 * Builds the main window's toolbars from a fixed table of rows, shows and hides them from a pop-up
 * menu, and keeps their visibility and the tooltip switch in the settings store. Create must run
 * first: it fills the list the other methods walk, one entry per row in table order. From then on
 * the dock holds the live visibility of a built toolbar, and the entry's own flag is what gets
 * saved for a row that has none.
 */
#include "app/toolbar_set.h"

#include <commctrl.h>

#include "app/core/frame_settings.h"
#include "settings/settings_store.h"

namespace quillon::app {
namespace {

// The entries made by Create point into this table, so it must outlive them, as a static array
// does. Its order is the order in which toolbars are added and listed in the menu. Item numbers
// start at 1 and must stay below kShowHintsMenuCommand (100).
const ToolbarRow kRows[] = {
    {L"Standard",
     L"Standard",
     kStandardToolbarSetting,
     {"FileNew", "FileOpen", "FileSave", "FilePrint"},
     {{"FileSave",
       {"FileSave", ui::MenuItemSpec::Separator(), "FileExportBak", ui::MenuItemSpec::Separator(), "FileExportHtml",
        "FileExportRtf"}}}},
    {L"Edition", L"Edition", kEditionToolbarSetting, {"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste"}},
    {L"Rechercher", L"Recherche", kSearchToolbarSetting, {"FindFind", "FindNext"}},
    {L"Outils",
     L"Outils",
     kToolsToolbarSetting,
     {"SoftTestCurrent", "SoftTestSaved", "SoftLineToLine", "SoftSetParams", "SoftCon", "FileCompile", "-", "ToolREM",
      "ToolEcho", "ToolCls", "ToolVar", "ToolGoto"}},
    {L"Assistants",
     L"Assistants",
     kAssistantsToolbarSetting,
     {"WizardCopy", "WizardBorder", "WizardKeyboard", "WizardConvert", "WizardText"}},
};

}  // namespace

bool ToolbarSet::Create(HWND owner, uikit::ActionList& actions) {
    if (!dock_.Create(owner))
        return false;
    for (const ToolbarRow& row : kRows) {
        const HWND handle =
            row.commands.empty() ? nullptr : dock_.AddToolbar(actions, row.caption, row.commands, row.dropDowns);
        // A row without a toolbar still gets an entry, with a null handle, so its setting survives
        // a load and save and list positions keep matching the table.
        toolbars_.push_back({&row, handle, row.visible.defaultValue});
    }
    return true;
}

bool ToolbarSet::Owns(HWND window) const {
    // Entries without a toolbar hold a null handle, which a null window would otherwise match.
    if (window == nullptr)
        return false;
    if (window == dock_.Handle())
        return true;
    for (const Built& toolbar : toolbars_) {
        if (toolbar.handle == window)
            return true;
    }
    return false;
}

void ToolbarSet::DetachFrom(uikit::ActionList& actions) const {
    for (const Built& toolbar : toolbars_) {
        if (toolbar.handle != nullptr)
            actions.DetachToolbar(toolbar.handle);
    }
}

void ToolbarSet::LoadSettings(const settings::SettingsStore& store) {
    for (Built& toolbar : toolbars_) {
        // With nothing stored, the flag keeps the row's default that Create put there.
        if (const auto visible = store.TryRead(toolbar.row->visible))
            toolbar.storedVisible = *visible;
        if (toolbar.handle != nullptr)
            dock_.ShowToolbar(toolbar.handle, toolbar.storedVisible);
    }
    if (const auto showHints = store.TryRead(kShowHintsSetting))
        showHints_ = *showHints;
    // Applied even when nothing was stored, so that the tooltip controls agree with showHints_.
    ApplyShowHints(showHints_);
}

void ToolbarSet::SaveSettings(settings::SettingsStore& store) const {
    for (const Built& toolbar : toolbars_) {
        // The menu changes the dock and not storedVisible, so a built toolbar's state has to be
        // asked of the dock.
        store.Write(toolbar.row->visible,
                    toolbar.handle != nullptr ? dock_.IsToolbarVisible(toolbar.handle) : toolbar.storedVisible);
    }
    store.Write(kShowHintsSetting, showHints_);
}

void ToolbarSet::ApplyShowHints(bool showHints) {
    showHints_ = showHints;
    for (const Built& toolbar : toolbars_) {
        if (toolbar.handle == nullptr)
            continue;
        const auto tooltips = reinterpret_cast<HWND>(::SendMessageW(toolbar.handle, TB_GETTOOLTIPS, 0, 0));
        if (tooltips != nullptr)
            ::SendMessageW(tooltips, TTM_ACTIVATE, showHints ? TRUE : FALSE, 0);
    }
}

platform::MenuHandle ToolbarSet::BuildToolbarsMenu() const {
    platform::MenuHandle menu(::CreatePopupMenu());
    const auto checked = [](bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); };
    // A toolbar's item is its position in the rows, plus one.
    for (std::size_t index = 0; index < toolbars_.size(); ++index) {
        const Built& toolbar = toolbars_[index];
        // A skipped row's number is not reused: without the second toolbar the items would run 1,
        // 3, 4, 5, and each would still lead back to its own entry.
        if (toolbar.handle == nullptr)
            continue;
        ::AppendMenuW(menu.get(), checked(dock_.IsToolbarVisible(toolbar.handle)), index + 1, toolbar.row->menuCaption);
    }
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.get(), checked(showHints_), kShowHintsMenuCommand, L"Afficher les conseils");
    return menu;
}

// Item 3, for example, is toolbars_[2], the "Recherche" row. A command of 0 matches neither branch
// and changes nothing.
void ToolbarSet::ChooseToolbarsMenuItem(UINT command) {
    if (command == kShowHintsMenuCommand) {
        ApplyShowHints(!showHints_);
    } else if (command >= 1 && command <= toolbars_.size() && toolbars_[command - 1].handle != nullptr) {
        const HWND toolbar = toolbars_[command - 1].handle;
        dock_.ShowToolbar(toolbar, !dock_.IsToolbarVisible(toolbar));
    }
}

void ToolbarSet::TrackToolbarsMenu(HWND owner, POINT at) {
    const platform::MenuHandle menu = BuildToolbarsMenu();
    // TPM_RETURNCMD hands back the chosen item instead of sending WM_COMMAND to the owner, which
    // keeps these small numbers apart from the owner's commands. A dismissed menu returns 0.
    ChooseToolbarsMenuItem(static_cast<UINT>(
        ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr)));
}

HWND ToolbarSet::Toolbar(std::wstring_view caption) const {
    for (const Built& toolbar : toolbars_) {
        // Compares the text of the band caption, not of the menu item: the search toolbar is found
        // as "Rechercher", not "Recherche".
        if (toolbar.row->caption == caption)
            return toolbar.handle;
    }
    return nullptr;
}

}  // namespace quillon::app
