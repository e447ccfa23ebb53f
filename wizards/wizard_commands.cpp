/*
 * Opens the four assistants from their menu actions and gives their generated code one common way
 * out, Deliver. The copy, border and keyboard wizards are modal and built afresh for each run; the
 * last two get their starting choices from members here and store them back afterwards. The text
 * wizard is modeless, so a single instance is created on first use and kept. On the NT family the
 * keyboard wizard must first get past a notice, which a stored setting can silence.
 */
#include "wizards/wizard_commands.h"

#include "core/encoding/utf.h"
#include "editor/clipboard.h"
#include "host/feature_host.h"
#include "platform/system.h"
#include "settings/settings_store.h"
#include "sharedlib/kyr_notice.h"
#include "uikit/action_rows.h"
#include "wizards/choice_wizard.h"
#include "wizards/copy_assist.h"
#include "wizards/core/wizards_settings.h"
#include "wizards/text_wizard.h"

namespace quillon::wizards {
namespace {

using Row = uikit::ActionRow<WizardCommands>;

// clang-format off
const Row kRows[] = {
    {"WizardCopy", "Créateur de &copies...", "Lance l'assistant de copie de fichiers", ui::kNoShortCut, "Assistants",
     &WizardCommands::WizardCopyExecute},
    {"WizardBorder", "Créateur de &bordure...",
     "Lance l'assistant de création de bordures avec les caractères spéciaux", ui::kNoShortCut, "Assistants",
     &WizardCommands::WizardBorderExecute},
    {"WizardKeyboard", "Assistant d'entrée c&lavier...", "Exécute l'assistant d'entrée clavier", ui::kNoShortCut,
     "Assistants", &WizardCommands::WizardKeyboardExecute},
    {"WizardText", "Assistant affichage de &texte",
     "Permet de générer le code nécessaire à l'affiche d'un texte long", ui::kNoShortCut, "Assistants",
     &WizardCommands::WizardTextExecute},
};
// clang-format on

// The notice that CHOICE is missing.
sharedlib::KyrNotice ChoiceNotice() {
    return sharedlib::KyrNotice(
        "Veuillez lire attentivement les informations ci-dessous :",
        "<b>Vous travaillez sur un système NT, qui n'inclue pas par défaut la commande CHOICE nécessaire aux entrées "
        "clavier.</b> Le code généré par cet assistant ne sera donc pas opérationel sous Windows NT, 2000, et "
        "XP.<br><br>Ignorez cet avertissement si lors de l'installation de Quillon vous avez coché la case "
        "permettant d'installer le programme CHOICE.COM",
        "Cliquez sur \"Continuer\" pour afficher et utiliser l'assistant");
}

}  // namespace

WizardCommands::WizardCommands(host::FeatureHost& host) : host_(host) {}

// Defined here because the header merely forward-declares TfrmText, and destroying the unique_ptr
// needs the complete type.
WizardCommands::~WizardCommands() = default;

void WizardCommands::DeclareActions(uikit::ActionList& actions) {
    // The qualified name is needed: inside this member, a plain DeclareActions would find the
    // member itself.
    uikit::DeclareActions<WizardCommands>(actions, *this, kRows);
}

// Overwrites whatever SetWindowsNT gave earlier. Until one of the two runs, the member's initial
// true means the notice applies.
void WizardCommands::OnFirstShow() {
    isWindowsNT_ = platform::IsNtFamily();
}

// Fills the clipboard before the message appears, so the code is ready to paste while the notice
// is still on screen.
void WizardCommands::Deliver(HWND owner, const std::string& code, const char* notice) {
    editor::PutClipboardText(owner, code);
    host_.Prompts().Message(ui::MessageKind::Information, notice, ui::MessageButtons::Ok);
}

void WizardCommands::WizardCopyExecute() {
    TCopyAssist dialog(host_.Prompts(), [this](HWND owner, const std::string& code, const char* notice) {
        Deliver(owner, code, notice);
    });
    dialog.ShowModal(host_.Owner());
}

void WizardCommands::WizardBorderExecute() {
    TBorder dialog(border_,
                   [this](HWND owner, const std::string& code, const char* notice) { Deliver(owner, code, notice); });
    dialog.ShowModal(host_.Owner());
    // Taken back however the dialog was closed, since the result of ShowModal is not consulted.
    border_ = dialog.Choices();
}

// Returns true when the wizard may open. A stored false in the setting skips the notice
// altogether.
bool WizardCommands::PassChoiceNotice() {
    settings::SettingsStore& store = host_.Settings();
    if (!store.ReadOrCreate(kDispCwSetting))
        return true;
    if (!kyrMessageDialog_)
        return false;
    const sharedlib::KyrNotice notice = ChoiceNotice();
    const KyrMsgInfoOut answer = kyrMessageDialog_(host_.Owner(), notice.Record());
    // Ticking the box only counts when the notice was not cancelled.
    if (answer.NeverPromptChecked == 1 && answer.ModalResult != 2)
        store.Write(kDispCwSetting, false);
    // Result 1 opens the wizard and any other does not. With the box ticked, 1 stores false and
    // opens, so later runs skip the notice; 2 stores nothing, and the notice comes back next time.
    return answer.ModalResult == 1;
}

void WizardCommands::WizardKeyboardExecute() {
    // Outside the NT family the second test is not evaluated, so the setting is neither read nor
    // created.
    if (isWindowsNT_ && !PassChoiceNotice())
        return;
    TChoiceWiz dialog(
        host_.Prompts(), choiceReplaceAccents_,
        [this](HWND owner, const std::string& code, const char* notice) { Deliver(owner, code, notice); });
    dialog.ShowModal(host_.Owner());
    choiceReplaceAccents_ = dialog.ReplaceAccents();
}

void WizardCommands::WizardTextExecute() {
    // The callback captures this, which stays valid because the window belongs to this object and
    // is destroyed with it.
    if (!textWindow_) {
        textWindow_ = std::make_unique<TfrmText>(
            host_.Prompts(),
            [this](HWND owner, const std::string& code, const char* notice) { Deliver(owner, code, notice); });
    }
    textWindow_->Show(host_.Owner());
}

}  // namespace quillon::wizards
