/*
 * Shows the copy wizard from a constant table of controls and turns what the user filled in into
 * one command line. The row table, the defaults and the reads in OnOK are tied together by
 * consecutive control ids counted from kFirstOptionId, so an option has to be added or moved in
 * all three. The browse buttons only write into the two path fields. OnOK then reads every control
 * once, lets CopyCommand build the text and passes it to the delivery callback before the dialog
 * ends.
 */
#include "wizards/copy_assist.h"

#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "wizards/core/copy_command.h"
#include "wizards/core/wizard_texts.h"

namespace quillon::wizards {
namespace {

// Ids for the controls that only the row table mentions. They start at 120 because the option
// boxes already take 111 to 118.
constexpr WORD kSourceLabelId = 120;
constexpr WORD kTargetLabelId = 121;
constexpr WORD kGroupId = 122;
constexpr WORD kNoteId = 123;
// Covers kFirstOptionId to kFirstOptionId + 7. OnInit uses it as the bound for both the ids and
// kOptionDefaults, so it must equal the number of option rows.
constexpr int kOptionCount = 8;  // check1, Check2 to Check8

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using D = TCopyAssist;

// The automatic style makes a box flip its own tick on a click, which is why OnCommand has no case
// for the options.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kSourceLabelId, kStatic, "Chemin* source :", SS_LEFT, 0, 16, 73, 100, 16},
    {D::kSourceId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 120, 70, 280, 21},
    {D::kBrowseSourceId, kButton, "[...]", BS_PUSHBUTTON | WS_TABSTOP, 0, 406, 69, 38, 23},
    {kTargetLabelId, kStatic, "Chemin* cible :", SS_LEFT, 0, 16, 101, 100, 16},
    {D::kTargetId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 120, 98, 280, 21},
    {D::kBrowseTargetId, kButton, "[...]", BS_PUSHBUTTON | WS_TABSTOP, 0, 406, 97, 38, 23},
    {kGroupId, kButton, "Paramètres  ", BS_GROUPBOX, 0, 8, 130, 444, 212},
    {D::kXcopy32Id, kButton, "Utiliser XCOPY32 plutot que XCOPY (Non compatible avec Windows XP).", kCheck, 0,
        20, 150, 420, 17},
    {D::kFirstOptionId, kButton, "Copier répertoires et sous-répertoires, même vides.", kCheck, 0, 20, 171, 420, 17},
    {D::kFirstOptionId + 1, kButton, "Appuyer sur une touche pour lancer la copie.", kCheck, 0, 20, 192, 420, 17},
    {D::kFirstOptionId + 2, kButton, "Continuer la copier même en cas d'erreur.", kCheck, 0, 20, 213, 420, 17},
    {D::kFirstOptionId + 3, kButton, "Ne pas afficher le nom des fichiers pendant la copie.", kCheck, 0,
        20, 234, 420, 17},
    {D::kFirstOptionId + 4, kButton, "Copier avec les noms cours générés.", kCheck, 0, 20, 255, 420, 17},
    {D::kFirstOptionId + 5, kButton, "Avertir avant l'écrasement des fichiers.", kCheck, 0, 20, 276, 420, 17},
    {D::kFirstOptionId + 6, kButton, "Copier également les fichiers systeme ou cachés.", kCheck, 0,
        20, 297, 420, 17},
    {D::kFirstOptionId + 7, kButton, "Ne copier aucun fichier, juste créer l'arborescence.", kCheck, 0,
        20, 318, 420, 17},
    {kNoteId, kStatic, "* Il est recommandé de typer les noms de dossiers pour DOS (8 caractères maximum).", SS_LEFT,
        0, 12, 347, 440, 30},
    {D::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 281, 380, 80, 25},
    {D::kCreateId, kButton, "&Créer le code", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 367, 380, 85, 25},
    {D::kHeaderId, uikit::kKyrWizardClass, "Assistant créateur de copies", 0, 0, 0, 0, D::kClientWidth, 57},
};
// clang-format on

// The ticked state of check1 and Check2 to Check8 on every opening.
constexpr bool kOptionDefaults[kOptionCount] = {true, false, false, false, false, false, true, false};

}  // namespace

// The rows are constant data with static lifetime, so the returned layout can refer to them after
// this call.
uikit::DialogLayout TCopyAssist::Layout() const {
    return {"Assistant créateur de copies (XCopy)",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

// Sets what the row table can't express: the banner, the initial ticks and the button hints. The
// path fields keep the empty text of their rows.
bool TCopyAssist::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(platform::Widen("Génère le code de copie de fichiers pour XCOPY ou XCOPY32"));
    header_.SetIcon(uikit::ProgramIcon());
    // The XCOPY32 box has the id just below kFirstOptionId, so this loop passes it by and it
    // starts unticked like any new check box.
    for (int option = 0; option < kOptionCount; ++option)
        uikit::CheckBox(Item(kFirstOptionId + option)).SetChecked(kOptionDefaults[option]);
    uikit::AddHint(Handle(), Item(kCancelId), platform::Widen("Ferme cette fenêtre sans générer le code"));
    uikit::AddHint(Handle(), Item(kCreateId), platform::Widen("Crée le code puis ferme cette fenêtre"));
    return true;
}

// Handles the two browse buttons in one place, the id deciding which path field gets the folder.
// Everything else, including the buttons with IDOK and IDCANCEL, is left to the base class.
bool TCopyAssist::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == BN_CLICKED && (id == kBrowseSourceId || id == kBrowseTargetId)) {
        Browse(id == kBrowseSourceId ? kSourceId : kTargetId);
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// Puts a chosen folder into the given edit field, replacing its whole text. When the prompt
// returns no folder, the field keeps what it had.
void TCopyAssist::Browse(WORD field) {
    const auto folder = prompts_.PickFolder("Parcourir le système à la recherche d'un dossier.", {});
    if (!folder)
        return;
    // Where the file system keeps no short name, the long one comes back unchanged; a folder gone meanwhile is
    // written as chosen.
    std::filesystem::path shown = *folder;
    // The path is assigned before the try, so the empty handler simply leaves the long form in
    // place. Only SystemError is absorbed here; other exceptions pass through.
    try {
        shown = platform::ShortPath(*folder);
    } catch (const platform::SystemError&) {
    }
    SetItemText(field, shown.wstring());
}

// Collects the choices and delivers the code. With C:\A and D:\B typed and the default ticks
// (options 0 and 6), the line is "xcopy C:\A D:\B /S /E /H".
void TCopyAssist::OnOK() {
    const auto ticked = [this](int id) { return uikit::CheckBox(Item(id)).Checked(); };
    CopyChoices choices;
    choices.source = platform::NarrowAnsi(ItemText(kSourceId));
    choices.target = platform::NarrowAnsi(ItemText(kTargetId));
    choices.xcopy32 = ticked(kXcopy32Id);
    // The offsets follow the order of the rows, not the order in which CopyCommand writes the
    // switches. For example, offset 4 is the short names box although /N comes next to last in the
    // command.
    choices.subfolders = ticked(kFirstOptionId);
    choices.waitForKey = ticked(kFirstOptionId + 1);
    choices.continueOnError = ticked(kFirstOptionId + 2);
    choices.quiet = ticked(kFirstOptionId + 3);
    choices.shortNames = ticked(kFirstOptionId + 4);
    choices.confirmOverwrite = ticked(kFirstOptionId + 5);
    choices.hiddenFiles = ticked(kFirstOptionId + 6);
    choices.treeOnly = ticked(kFirstOptionId + 7);
    // Must come before End, since the callback gets this window as the owner of its notice.
    deliver_(Handle(), CopyCommand(choices), kCodeCopiedMessage);
    End(IDOK);
}

}  // namespace quillon::wizards
