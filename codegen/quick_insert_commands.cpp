/*
 * Binds five keyword toggles to actions and keeps their toolbar buttons in step with the caret's
 * line. A command goes through Toggle, which lets ToggleKeyword work out the change and then
 * either replaces the line or types text at its start. Editor notifications lead to
 * UpdateToggleButtons, and a status change also hides the label chooser. CreateWindows must have
 * made the chooser before a toggle can open it.
 */
#include "codegen/quick_insert_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "codegen/core/codegen_settings.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "run/core/current_file_wrapper.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::codegen {
namespace {

using ui::kCtrlFlag;
using ui::MakeShortCut;
using Row = uikit::ActionRow<QuickInsertCommands>;
constexpr char kCategory[] = "Outils";

// clang-format off
const Row kRows[] = {
    {"ToolREM", "&Insère une remarque", "Place une ligne en commentaire", MakeShortCut('R', kCtrlFlag), kCategory,
     &QuickInsertCommands::ToolREMExecute},
    {"ToolEcho", "Afficher du texte", "Affiche du texte à l'écran", MakeShortCut('E', kCtrlFlag), kCategory,
     &QuickInsertCommands::ToolEchoExecute},
    {"ToolCls", "&Effacer l'écran", "Efface l'écran", ui::kNoShortCut, kCategory,
     &QuickInsertCommands::ToolClsExecute},
    {"ToolVar", "", "Assigne une valeur à une variable.", ui::kNoShortCut, kCategory,
     &QuickInsertCommands::ToolVarExecute},
    {"ToolGoto", "", "Donne une instruction de saut", MakeShortCut('G', kCtrlFlag), kCategory,
     &QuickInsertCommands::ToolGotoExecute},
};
// clang-format on

}  // namespace

void QuickInsertCommands::DeclareActions(uikit::ActionList& actions) {
    // Kept for UpdateToggleButtons, which does nothing until this is set, so editor notifications
    // may arrive earlier. The list must stay alive as long as they do.
    actions_ = &actions;
    uikit::DeclareActions<QuickInsertCommands>(actions, *this, kRows);
}

void QuickInsertCommands::LoadSettings() {
    sortLabels_ = host_.Settings().Read(kSortLabelsSetting);
}

bool QuickInsertCommands::CreateWindows() {
    return labelChooser_.Create(host_.Owner(), host_.Editor());
}

void QuickInsertCommands::OnEditorStatusChange(unsigned) {
    labelChooser_.Hide();
    UpdateToggleButtons();
}

void QuickInsertCommands::OnEditorTextChange() {
    // A load or an undo changes the caret's line without always moving the caret.
    UpdateToggleButtons();
}

bool QuickInsertCommands::OnCommand(int id, int notifyCode) {
    if (id != LabelChooser::kId)
        return false;
    labelChooser_.OnCommand(notifyCode);
    return true;
}

bool QuickInsertCommands::PreTranslateMessage(const MSG& message) {
    return labelChooser_.PreTranslateMessage(message);
}

void QuickInsertCommands::Toggle(KeywordToggle toggle) {
    editor::BatchEditor& editor = host_.Editor();
    const int line = editor.CaretLine();
    const std::string text = editor.Document().Line(static_cast<std::size_t>(line - 1));
    const KeywordToggleResult result = ToggleKeyword(toggle, text, editor.CaretColumn());
    if (result.kind == KeywordToggleResult::Kind::kRemove) {
        // Removal swaps the whole line in the document, so the caret's new column comes from the
        // result and is set afterwards.
        editor.Document().ReplaceLine(static_cast<std::size_t>(line - 1), result.line, editor.Selection());
        editor.SetCaret(line, result.caretColumn);
        return;
    }
    // The caret goes to column 1 first because the text is typed where the caret stands; what the
    // line already held then follows it.
    editor.SetCaret(line, 1);
    editor.SetSelText(result.typedText);
    editor.SetCaret(line, result.caretColumn);
    // Must come last: the caret moves and the typing above change the editor's status, which hides
    // the chooser, and the chooser takes its position from the final caret.
    if (result.opensLabelChooser)
        OpenLabelChooser();
}

void QuickInsertCommands::OpenLabelChooser() {
    std::vector<std::string> labels = LabelsForChooser(run::DocumentText(host_.Editor().Document()).lines);
    // Compares plain character codes, so capitals come before small letters: "Zoo" sorts ahead of
    // "abc". Unsorted, the labels keep the order LabelsForChooser gave them.
    if (sortLabels_)
        std::sort(labels.begin(), labels.end());
    labelChooser_.Open(labels);
}

void QuickInsertCommands::UpdateToggleButtons() {
    if (actions_ == nullptr)
        return;
    editor::BatchEditor& editor = host_.Editor();
    const std::string line = editor.Document().Line(static_cast<std::size_t>(editor.CaretLine() - 1));
    const std::array<bool, kKeywordToggleCount> pressed = PressedToggles(line);
    // Only the buttons look pressed: the commands have no checked state, and their menu items show no mark.
    for (int index = 0; index < kKeywordToggleCount; ++index) {
        // The index is both the enumerator's value and the position in `pressed`, so the
        // enumerators must run from 0 without gaps, in the order PressedToggles fills the array.
        const auto toggle = static_cast<KeywordToggle>(index);
        actions_->SetButtonPressed(KeywordToggleRowOf(toggle).action, pressed[static_cast<std::size_t>(index)]);
    }
}

}  // namespace quillon::codegen
