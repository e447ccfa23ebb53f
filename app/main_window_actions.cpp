// The main window's commands: their declarations, the menus and toolbars built from them, and the handlers that
// belong to no other file.

#include "app/main_window.h"
#include "app/toolbar_images.h"

#include <commctrl.h>

#include <functional>

#include "core/ui/menu_model.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/wide.h"

namespace quillon::app {
// Declares the window's commands, builds the menu bar, the editor's popup menu and the toolbars
// from them, and handles a few commands itself. A command lives in actions_ under a text name;
// menus and toolbars refer to it by that name only, so a name has to be spelled the same in its
// declaration and in each list. Commands of other areas are added by their own Declare methods,
// and ToolFindErrors and SoftGetInfos come from DeclareAnalysisActions. The toolbars built are
// recorded in toolbars_, which the two lookups search, so the lookups find nothing before
// BuildToolbars has run.
void TMain::DeclareActions() {
    using ui::kCtrlFlag;
    using ui::kShiftFlag;
    using ui::MakeShortCut;
    const std::string file = "Fichier";
    const std::string edit = "Edition";
    // The handlers capture this, so the actions must not be executed once the window object is
    // gone. FileExit sends WM_CLOSE rather than destroying the window, so that it takes the same
    // way out as the close box. The commands here that pass -1 as their image appear in menus but
    // on no toolbar.
    ui::Action actions[] = {
        ui::MakeAction("FileNew", "&Nouveau Batch vierge", "Créé un nouveau document vierge.",
                       MakeShortCut('N', kCtrlFlag), file, kImageFileNew, [this] { FileNew(); }),
        ui::MakeAction("FileOpen", "&Ouvrir...", "Ouvre un fichier précédement enregistré.",
                       MakeShortCut('O', kCtrlFlag), file, kImageFileOpen, [this] { FileOpen(); }),
        ui::MakeAction("FileSave", "&Enregistrer", "Enregistre le fichier en cours d'édition.",
                       MakeShortCut('S', kCtrlFlag), file, kImageFileSave, [this] { FileSave(); }),
        ui::MakeAction("FileSaveAs", "Enregistrer &sous...", "Enregistre le fichier en cours avec un nouveau nom.",
                       ui::kNoShortCut, file, -1, [this] { FileSaveAs(); }),
        ui::MakeAction("FileNewInstance", "Nouvelle in&stance...", "Ouvre une nouvelle fenêtre de Quillon.",
                       ui::kNoShortCut, file, -1, [this] { FileNewInstance(); }),
        ui::MakeAction("FileExit", "&Quitter", "Ferme Quillon.", ui::kNoShortCut, file, -1,
                       [this] { ::SendMessageW(Handle(), WM_CLOSE, 0, 0); }),
        ui::MakeAction("EditUndo", "&Défaire", "Annule la dernière modification.", MakeShortCut('Z', kCtrlFlag), edit,
                       kImageEditUndo, [this] { editor_.Undo(); }),
        ui::MakeAction("EditRedo", "&Refaire", "Rétablit la dernière modification annulée.",
                       MakeShortCut('Z', kShiftFlag | kCtrlFlag), edit, kImageEditRedo, [this] { editor_.Redo(); }),
        ui::MakeAction("EditSelectAll", "Selectionner tout", "Sélectionne tout le texte.", MakeShortCut('A', kCtrlFlag),
                       edit, -1, [this] { editor_.SelectAll(); }),
        ui::MakeAction("EditCut", "Cou&per", "Coupe la sélection et la place dans le presse-papiers.",
                       MakeShortCut('X', kCtrlFlag), edit, kImageEditCut, [this] { editor_.CutToClipboard(); }),
        ui::MakeAction("EditCopy", "&Copier", "Copie la sélection dans le presse-papiers.",
                       MakeShortCut('C', kCtrlFlag), edit, kImageEditCopy, [this] { editor_.CopyToClipboard(); }),
        ui::MakeAction("EditPaste", "Co&ller", "Insère le contenu du presse-papiers.", MakeShortCut('V', kCtrlFlag),
                       edit, kImageEditPaste, [this] { editor_.PasteFromClipboard(); }),
        ui::MakeAction("EditDelete", "S&upprimer", "Supprime la sélection.", MakeShortCut(ui::vk::kDelete), edit,
                       kImageEditDelete, [this] { EditDelete(); }),
    };
    // The array is not const, so each action and its handler can be moved into actions_ instead of
    // copied.
    for (ui::Action& action : actions)
        actions_.Add(std::move(action));
    // Nothing to undo in a new document.
    actions_.SetEnabled("EditUndo", false);
    // ClearDocument disables the same pair again whenever the text is replaced.
    actions_.SetEnabled("EditRedo", false);
    DeclareRunActions();
    DeclareDebugActions();
    DeclareQuickInsertActions();
    DeclareSearchActions();
}

// The menu tree is described as data and turned into a real menu by actions_. A bare string takes
// the command as declared, while Captioned gives it another caption in that one place:
// SoftTestCurrent keeps its own under Tests but gets a longer one in the popup, where no submenu
// title explains it.
void TMain::BuildMenus() {
    using ui::MenuItemSpec;
    const ui::MenuSpec menuBar = {
        MenuItemSpec::Submenu("&Fichier",
                              {MenuItemSpec::Submenu("&Nouveau...", {"FileNew"}), MenuItemSpec::Separator(), "FileOpen",
                               MenuItemSpec::Separator(), "FileSave", "FileSaveAs", MenuItemSpec::Separator(),
                               "FileNewInstance", MenuItemSpec::Separator(), "FileExit"}),
        MenuItemSpec::Submenu(
            "&Edition", {"EditUndo", "EditRedo", MenuItemSpec::Separator(), "EditSelectAll", MenuItemSpec::Separator(),
                         "EditCut", "EditCopy", "EditPaste", MenuItemSpec::Separator(), "EditDelete"}),
        MenuItemSpec::Submenu("C&hercher", {"FindFind", "FindReplace", MenuItemSpec::Separator(), "FindNext"}),
        MenuItemSpec::Submenu("&Commandes", {MenuItemSpec::Submenu("&Affichage", {"ToolCls", "ToolEcho"}),
                                             MenuItemSpec::Submenu("Fonctions &spéciales...", {"ToolREM"})}),
        MenuItemSpec::Submenu("&Assistants", {MenuItemSpec::Captioned("ToolFindErrors", "&Recherche des erreurs...")}),
        MenuItemSpec::Submenu(
            "&Programme",
            {"SoftCon", MenuItemSpec::Separator(), "SoftSetParams",
             MenuItemSpec::Submenu("&Tests", {"SoftTestCurrent", "SoftTestSaved"}),
             MenuItemSpec::Submenu(
                 "&Déboguage",
                 {MenuItemSpec::Captioned("SoftStepByStep", "&Pas à pas MS-DOS"), "SoftLineToLine", "SoftSetBkp",
                  "SoftTestLine", MenuItemSpec::Separator(), "SoftTestSel", MenuItemSpec::Separator(),
                  MenuItemSpec::Captioned("SoftVarsTools", "Var&iables d'environnement"), MenuItemSpec::Separator(),
                  "softRunDialog"}),
             MenuItemSpec::Separator(), MenuItemSpec::Captioned("SoftGetInfos", "Informations sur le Batch...")}),
    };
    // The window owns its menu bar from here on.
    ::SetMenu(Handle(), actions_.BuildMenuBar(menuBar).release());
    // Unlike the menu bar, a popup menu is attached to no window and Windows does not destroy it
    // with one, so editorPopup_ has to hold it.
    editorPopup_ = actions_.BuildPopupMenu(
        {"EditUndo", "EditRedo", MenuItemSpec::Separator(), "EditCut", "EditCopy", "EditPaste", "EditDelete",
         MenuItemSpec::Separator(), "EditSelectAll", MenuItemSpec::Separator(), "SoftTestSel", "SoftStepByStep",
         "SoftLineToLine", MenuItemSpec::Captioned("SoftTestCurrent", "Test du &fichier courant"),
         MenuItemSpec::Separator(), "SoftCon"});
}

void TMain::BuildToolbars() {
    // Docks one toolbar and records it with its menu command and a pointer to its member in
    // ToolbarVisibility. Code that walks toolbars_ can thus reach the right flag without a case
    // for each toolbar.
    const auto add = [this](ToolbarsMenuCommand menuCommand, const wchar_t* caption, bool ToolbarVisibility::*visible,
                            const std::vector<std::string>& names) {
        toolbars_.push_back({menuCommand, toolbarDock_.AddToolbar(actions_, caption, names), visible});
    };
    // The command, caption and flag in each call must belong together: a wrong pairing still
    // compiles, but ties a toolbar to another one's setting. A "-" among the names separates
    // groups of buttons.
    add(kMenuStandard, L"Standard", &ToolbarVisibility::standard, {"FileNew", "FileOpen", "FileSave"});
    add(kMenuEdition, L"Edition", &ToolbarVisibility::edition,
        {"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste"});
    add(kMenuSearch, L"Rechercher", &ToolbarVisibility::search, {"FindFind", "FindNext"});
    add(kMenuTools, L"Outils", &ToolbarVisibility::tools,
        {"SoftTestCurrent", "SoftTestSaved", "SoftLineToLine", "SoftSetParams", "SoftCon", "-", "ToolREM", "ToolEcho",
         "ToolCls", "ToolVar", "ToolGoto"});
}

// Returns null for a command that has no entry in toolbars_, so the result needs a check before
// use.
HWND TMain::ToolbarOf(ToolbarsMenuCommand menuCommand) const {
    for (const DockedToolbar& toolbar : toolbars_) {
        if (toolbar.menuCommand == menuCommand)
            return toolbar.handle;
    }
    return nullptr;
}

// Compares whole handles: a child window inside a toolbar does not count as the toolbar.
bool TMain::IsOwnToolbar(HWND window) const {
    for (const DockedToolbar& toolbar : toolbars_) {
        if (toolbar.handle == window)
            return true;
    }
    return false;
}

// The quotes keep a program path with spaces, such as one under Program Files, together as one
// argument. The current document is not passed on.
void TMain::FileNewInstance() {
    // A second, independent process; it shows no splash window.
    platform::Process::Start(L"\"" + platform::ModulePath().wstring() + L"\" /nosplashscreen");
}

// Delete is this command's shortcut, so the key press arrives here instead of in the editor. The
// message for the case without a selection is sent straight to the editor's window procedure; it
// does not pass through the message loop, where it could be taken for the shortcut again.
void TMain::EditDelete() {
    if (editor_.HasSelection()) {
        editor_.DeleteSelection();
        return;
    }
    // Without a selection the shortcut must keep doing what the Delete key does in the editor.
    ::SendMessageW(editor_.Handle(), WM_KEYDOWN, VK_DELETE, 0);
}

// Sets the states as they are at the time of the call, so it has to run again after the selection
// or the clipboard changes. EditDelete is left out because it also works without a selection.
void TMain::UpdateClipboardActions() {
    actions_.SetEnabled("EditCut", editor_.HasSelection());
    actions_.SetEnabled("EditCopy", editor_.HasSelection());
    // Windows offers CF_TEXT for Unicode text too, by converting it, so text copied in a Unicode
    // program enables Paste as well.
    actions_.SetEnabled("EditPaste", ::IsClipboardFormatAvailable(CF_TEXT) != FALSE);
}

}  // namespace quillon::app
