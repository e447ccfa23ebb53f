/*
 * Collects the prompt, the answer keys and an optional timeout for a keyboard choice command and
 * delivers the generated code. OnInit prepares fonts, limits and the accent translation of the
 * prompt; OnCommand keeps the timeout fields in step with their check box. OnOK gathers the fields
 * into one ChoiceChoices, has CheckChoice judge them, and either reports the problem and stays
 * open or delivers the code and closes. The accent switch is remembered on both ways out.
 */
#include "wizards/choice_wizard.h"

#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "wizards/core/choice_code.h"
#include "wizards/core/wizard_texts.h"

namespace quillon::wizards {
namespace {

constexpr WORD kGeneralGroupId = 120;
constexpr WORD kQuestionLabelId = 121;
constexpr WORD kKeysLabelId = 122;
constexpr WORD kAdvancedGroupId = 123;
constexpr WORD kDefaultKeyLabelId = 124;
constexpr WORD kDelayLabelId = 125;
constexpr WORD kCompilerNoteId = 126;

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using D = TChoiceWiz;

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// ES_AUTOHSCROLL lets the text scroll beyond the visible width; without it the box would stop
// taking characters at its right edge.
constexpr DWORD kField = ES_AUTOHSCROLL | WS_TABSTOP;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kGeneralGroupId, kButton, "Paramètres généraux", BS_GROUPBOX, 0, 8, 64, 444, 168},
    {kQuestionLabelId, kStatic, "Texte de la demande :", SS_LEFT, 0, 20, 84, 420, 16},
    {D::kQuestionId, kEdit, "", kField, WS_EX_CLIENTEDGE, 20, 101, 420, 22},
    {kKeysLabelId, kStatic, "Touches servant à répondre à la demande (sans séparations) :", SS_LEFT, 0,
        20, 131, 420, 16},
    {D::kKeysId, kEdit, "", kField, WS_EX_CLIENTEDGE, 20, 148, 420, 21},
    {D::kHideKeysId, kButton, "Ne pas afficher ces touches à l'écran", kCheck, 0, 20, 178, 420, 17},
    {D::kCaseId, kButton, "Différencier majuscules/minuscules", kCheck, 0, 20, 201, 420, 17},
    {kAdvancedGroupId, kButton, "Avancés", BS_GROUPBOX, 0, 8, 238, 444, 84},
    {D::kTimeoutId, kButton, "Si l'utilisateur ne fait rien, automatiquement choisir une touche", kCheck, 0,
        20, 258, 420, 17},
    {kDefaultKeyLabelId, kStatic, "Touche :", SS_LEFT, 0, 20, 290, 56, 16},
    {D::kDefaultKeyId, kEdit, "", kField, WS_EX_CLIENTEDGE, 78, 287, 36, 21},
    {kDelayLabelId, kStatic, "Délai (secondes) : ", SS_LEFT, 0, 150, 290, 112, 16},
    {D::kDelayId, kEdit, "", kField, WS_EX_CLIENTEDGE, 264, 287, 60, 21},
    {D::kReplaceId, kButton, "Remplacement automatique des accents", kCheck, 0, 8, 330, 444, 17},
    {kCompilerNoteId, kStatic, "ATTENTION : le compilateur Bat2Exec ne compile PAS cette commande.", SS_LEFT, 0,
        8, 355, 444, 16},
    {D::kOkId, kButton, "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 291, 380, 78, 25},
    {D::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 374, 380, 78, 25},
    {D::kHeaderId, uikit::kKyrWizardClass, "Assistant entrée clavier", 0, 0, 0, 0, D::kClientWidth, 57},
};
// clang-format on

}  // namespace

uikit::DialogLayout TChoiceWiz::Layout() const {
    return {"Assistant d'entrée clavier",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TChoiceWiz::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(platform::Widen("Attention : fonction non disponible sous Windows NT"));
    header_.SetIcon(uikit::ProgramIcon());
    questionFont_ = uikit::PointFont(L"Courier New", 10);
    // Both fonts are members because the controls keep using the handles for as long as they are
    // shown. When a font cannot be made, the control keeps the one it has.
    if (questionFont_)
        uikit::Control(Item(kQuestionId)).SetFont(questionFont_.get());
    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_)
        uikit::Control(Item(kCompilerNoteId)).SetFont(boldFont_.get());
    ::SendMessageW(Item(kDefaultKeyId), EM_LIMITTEXT, 1, 0);
    // The limit of one character above holds for typing into the default key field, since the
    // timeout takes a single key.
    uikit::CheckBox(Item(kReplaceId)).SetChecked(replaceAccents_);
    // The timeout box starts unchecked, so this call greys out both fields from the beginning.
    EnableTimeoutFields();
    // Only the prompt is console text; the keys, the default key and the delay stay as typed.
    accents_.Attach(Item(kQuestionId), [this] { return uikit::CheckBox(Item(kReplaceId)).Checked(); });
    // True leaves the first focus to the dialog manager, which picks the first tab stop, here the
    // prompt field.
    return true;
}

// Called at the start and after every click on the check box. An automatic check box has already
// changed its state when BN_CLICKED arrives, so Checked gives the new value.
void TChoiceWiz::EnableTimeoutFields() {
    const bool on = uikit::CheckBox(Item(kTimeoutId)).Checked();
    uikit::Control(Item(kDefaultKeyId)).Enable(on);
    uikit::Control(Item(kDelayId)).Enable(on);
}

bool TChoiceWiz::OnCommand(int id, int notifyCode, HWND control) {
    if (id == kTimeoutId && notifyCode == BN_CLICKED) {
        EnableTimeoutFields();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// The three problem cases return before End, so the dialog stays open with its entries and nothing
// is delivered.
void TChoiceWiz::OnOK() {
    ChoiceChoices choices;
    choices.prompt = platform::NarrowAnsi(ItemText(kQuestionId));
    choices.keys = platform::NarrowAnsi(ItemText(kKeysId));
    choices.hideKeys = uikit::CheckBox(Item(kHideKeysId)).Checked();
    choices.caseSensitive = uikit::CheckBox(Item(kCaseId)).Checked();
    // Disabling a field does not empty it, so text from before the box was unticked is still read
    // below; the flag goes along to tell whether a timeout is wanted.
    choices.timeout = uikit::CheckBox(Item(kTimeoutId)).Checked();
    choices.defaultKey = platform::NarrowAnsi(ItemText(kDefaultKeyId));
    choices.delay = platform::NarrowAnsi(ItemText(kDelayId));
    switch (CheckChoice(choices)) {
        case ChoiceProblem::kGeneralIncomplete:
            prompts_.Message(ui::MessageKind::Error, "Les paramètres généraux ne sont pas complets.",
                             ui::MessageButtons::Ok);
            return;
        case ChoiceProblem::kAdvancedIncomplete:
            prompts_.Message(ui::MessageKind::Error, "Les paramètres avancés ne sont pas complets.",
                             ui::MessageButtons::Ok);
            return;
        case ChoiceProblem::kDefaultNotAKey:
            prompts_.Message(ui::MessageKind::Warning,
                             "ATTENTION : Il semble qu'aucune des touches utilisées pour répondre à la question ne "
                             "corresponde avec celle que vous avez spécifiée pour être choisie par défaut. La touche "
                             "choisie par défaut doit-être incluse dans les touches de réponses possibles.",
                             ui::MessageButtons::Ok);
            return;
        case ChoiceProblem::kNone:
            break;
    }
    replaceAccents_ = uikit::CheckBox(Item(kReplaceId)).Checked();
    // Delivery comes before End because it takes this dialog's window handle.
    deliver_(Handle(), ChoiceCode(choices), kChoiceCodeCopiedMessage);
    End(IDOK);
}

void TChoiceWiz::OnCancel() {
    // Cancelling drops the entries but still keeps the accent switch, which OnInit uses to set the
    // check box. It has to be read while the control exists, thus before End.
    replaceAccents_ = uikit::CheckBox(Item(kReplaceId)).Checked();
    End(IDCANCEL);
}

}  // namespace quillon::wizards
