/*
 * Turns five-part command rows into working conversions: three commands rewrite the whole document
 * through ConvertWholeDocument, differing only in the byte function they hand it, and a fourth
 * switches the replacement of letters as they are typed. That switch lives in autoReplace_, which
 * the stored setting, the command's check mark and the key handler share. SetAutoReplace changes
 * the flag and the mark together, so loading and toggling both go through it.
 */
#include "codegen/conversion_commands.h"

#include <windows.h>

#include "codegen/core/auto_replace.h"
#include "codegen/core/conversion_settings.h"
#include "core/encoding/accents.h"
#include "core/encoding/codepages.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::codegen {
namespace {

using Row = uikit::ActionRow<ConversionCommands>;
// Shared by the row and both SetChecked calls, so the check mark lands on the action that was
// declared.
constexpr char kSpecialChr[] = "CmdSpecialChr";

// clang-format off
const Row kRows[] = {
    {"WizardANSIToOEM", "Convertir en caractères DOS (ANSI->OEM)",
     "Convertis le texte au format de caractère MS-DOS (Utilisé dans les Batchs)", ui::kNoShortCut, "Assistants",
     &ConversionCommands::WizardANSIToOEMExecute},
    {"WizardOEMToANSI", "Convertir en caractères Windows (OEM->ANSI)",
     "Convertis le texte au format de caractères Windows", ui::kNoShortCut, "Assistants",
     &ConversionCommands::WizardOEMToANSIExecute},
    {"WizardAccents", "Supprimer les &accents", "Permet de supprimer tous les accents contenus dans le Batch",
     ui::kNoShortCut, "Assistants", &ConversionCommands::WizardAccentsExecute},
    {kSpecialChr, "Remplacer automatiquement les caractères spéciaux",
     "Permet de remplacer automatiquement les caractères spéciaux (\"é\"...)", ui::kNoShortCut, "Programme",
     &ConversionCommands::CmdSpecialChrExecute},
};
// clang-format on

// The hourglass while a long document is converted; the arrow again on every path.
class WaitCursor {
public:
    WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
    // A copy's destructor would bring the arrow back while the conversion is still running.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
};

}  // namespace

void ConversionCommands::DeclareActions(uikit::ActionList& actions) {
    actions_ = &actions;
    uikit::DeclareActions<ConversionCommands>(actions, *this, kRows);
    // Shows the flag's present value, whether or not the settings have been loaded by now.
    actions.SetChecked(kSpecialChr, autoReplace_);
}

bool ConversionCommands::CreateWindows() {
    // The handler holds a bare `this`, so this object must outlive the editor's use of it. It gets
    // the key by reference and changes it in place.
    host_.Editor().Events().keyPress = [this](char& typed) { OnKeyPress(typed); };
    return true;
}

void ConversionCommands::LoadSettings() {
    // With nothing stored, the flag keeps its value, which starts as on.
    if (const auto stored = host_.Settings().TryRead(kAutoReplaceSetting))
        SetAutoReplace(*stored);
}

void ConversionCommands::SaveSettings() {
    host_.Settings().Write(kAutoReplaceSetting, autoReplace_);
}

void ConversionCommands::WizardANSIToOEMExecute() {
    ConvertWholeDocument(&encoding::Cp1252ToCp850);
}

void ConversionCommands::WizardOEMToANSIExecute() {
    ConvertWholeDocument(&encoding::Cp850ToCp1252);
}

void ConversionCommands::WizardAccentsExecute() {
    ConvertWholeDocument(&encoding::RemoveAccent);
}

void ConversionCommands::CmdSpecialChrExecute() {
    SetAutoReplace(!autoReplace_);
}

void ConversionCommands::ConvertWholeDocument(ByteConversion convert) {
    editor::BatchEditor& editor = host_.Editor();
    const WaitCursor busy;
    if (ConvertDocument(editor.Document(), convert, editor.Selection())) {
        // Reported like any edit: the title shows the modified document.
        editor.SetSelection(editor.Selection());
    }
}

void ConversionCommands::SetAutoReplace(bool on) {
    autoReplace_ = on;
    // Null until DeclareActions has run; the flag set here is then picked up there.
    if (actions_ != nullptr)
        actions_->SetChecked(kSpecialChr, on);
}

void ConversionCommands::OnKeyPress(char& typed) {
    editor::BatchEditor& editor = host_.Editor();
    const std::string line = editor.Document().Line(static_cast<std::size_t>(editor.CaretLine() - 1));
    typed = AutoReplacedKey(line, typed, autoReplace_);
}

}  // namespace quillon::codegen
