/*
 * Runs the new batch wizard as a modal dialog over a form that the caller owns. OnInit fills the
 * controls from the form, the click handlers keep the enabled states in it up to date, and
 * KeepForm writes the rest back when the window closes, by OK or by Cancel. A later opening with
 * the same form can therefore start from what was entered. AskNewBatchChoices wraps this and
 * returns the choices only after OK.
 */
#include "wizards/new_batch_window.h"

#include <commctrl.h>

#include <string>

#include "core/encoding/accents.h"
#include "core/encoding/codepages.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "wizards/new_items_group_boxes.h"

namespace quillon::wizards {
namespace {

constexpr WORD kRemarksLabelId = 120;
constexpr WORD kCompatibilityLabelId = 121;
constexpr WORD kTitleLabelId = 122;
constexpr WORD kBackgroundLabelId = 123;
constexpr WORD kForegroundLabelId = 124;
constexpr WORD kGeneralBoxId = 125;
constexpr WORD kNtBoxId = 126;
// Windows identifies a subclass by procedure and id together, so installing and removing it must
// use the same pair.
constexpr UINT_PTR kTitleSubclassId = 1;

using uikit::kButton;
using uikit::kComboBox;
using uikit::kEdit;
using uikit::kStatic;
using W = TfrmNewBatch;

constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// CBS_DROPDOWN leaves the edit part open to typing, so a colour may be text that is not in the
// list. KeepForm therefore reads the text and not a selected index.
constexpr DWORD kColourList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kHeaderId, uikit::kKyrWizardClass, "Assistant créateur de nouveau batch", 0, 0, 0, 0, W::kClientWidth, 57},
    {W::kEchoOffId, kButton, "Désactiver l'écho local", kCheck, 0, 20, 88, 200, 18},
    {W::kClearScreenId, kButton, "Effacer l'écran", kCheck, 0, 240, 88, 200, 18},
    {kRemarksLabelId, kStatic, "Description :", SS_LEFT, 0, 20, 114, 200, 16},
    {W::kRemarksId, kEdit, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP,
        WS_EX_CLIENTEDGE, 20, 132, 430, 66},
    {kCompatibilityLabelId, kStatic, "Compatibilité :", SS_LEFT, 0, 20, 208, 200, 16},
    {W::kAllVersionsId, kButton, "Toutes versions", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 20, 228, 130, 18},
    {W::kWindowsNtId, kButton, "Windows NT", BS_AUTORADIOBUTTON, 0, 160, 228, 130, 18},
    {W::kWindows9xId, kButton, "Win 98, 95, Me", BS_AUTORADIOBUTTON, 0, 300, 228, 140, 18},
    {W::kNtOptionsId, kButton, "Utiliser les options de personnalisation NT", kCheck | WS_GROUP, 0, 20, 290, 300, 18},
    {kTitleLabelId, kStatic, "Titre de la console : ", SS_LEFT, 0, 20, 320, 130, 16},
    {W::kTitleId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 155, 316, 295, 22},
    {kBackgroundLabelId, kStatic, "Couleur de fond :", SS_LEFT, 0, 20, 350, 130, 16},
    {W::kBackgroundId, kComboBox, "", kColourList, 0, 155, 346, 180, 220},
    {kForegroundLabelId, kStatic, "Couleur du texte :", SS_LEFT, 0, 20, 378, 130, 16},
    {W::kForegroundId, kComboBox, "", kColourList, 0, 155, 374, 180, 220},
    {W::kCreateId, kButton, "&Créer", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 387, 414, 75, 25},
    {W::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 306, 414, 75, 25},
};
// clang-format on

// The console title is console text: each accented letter typed becomes its code page 850 byte, shown as the
// character that byte is in code page 1252, so that the text read back holds that byte.
LRESULT CALLBACK TitleProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // Works on typed characters only. A title restored from the form arrives as window text
    // without WM_CHAR, so its bytes are not converted a second time. The range test makes sure the
    // value fits into char16_t.
    if (message == WM_CHAR && wParam > 0 && wParam <= 0xFFFF) {
        const auto typed = static_cast<char16_t>(wParam);
        const unsigned char ansi = encoding::UnicodeToCp1252(typed);
        // The round trip filters out characters that code page 1252 lacks; they go on unchanged.
        // For é, 0xE9 in code page 1252 and 0x82 in 850, the edit box receives U+201A, which reads
        // back as 0x82.
        if (encoding::Cp1252ToUnicode(ansi) == typed) {
            if (const auto oem = encoding::AnsiAccentToOem(ansi))
                wParam = encoding::Cp1252ToUnicode(*oem);
        }
    } else if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(edit, &TitleProcedure, kTitleSubclassId);
    }
    // Also reached after the subclass has been removed on WM_NCDESTROY, so the edit control's own
    // procedure still sees its last message.
    return ::DefSubclassProc(edit, message, wParam, lParam);
}

// Returns the control's text as single-byte text, the form in which NewBatchChoices stores its
// strings.
std::string FieldText(HWND control) {
    return platform::NarrowAnsi(uikit::WindowText(control));
}

}  // namespace

// Keeps a reference to the form, which must outlive the window.
TfrmNewBatch::TfrmNewBatch(NewBatchForm& form) : form_(form) {
    AttachControl(kHeaderId, header_);
}

uikit::DialogLayout TfrmNewBatch::Layout() const {
    return {"Assistant nouveau batch",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

// Inside the class this name hides the uikit type of the same name, hence the spelling
// uikit::Control(Control(id)) further down.
HWND TfrmNewBatch::Control(int id) const {
    return FindControl(Handle(), id);
}

// Creates the group boxes, then loads the form into the controls, and sets the enabled states
// last.
bool TfrmNewBatch::OnInit() {
    header_.SetGradient(true);
    header_.SetSubtitle(platform::Widen("Créé facilement un nouveau batch"));
    header_.SetIcon(uikit::ProgramIcon());
    MakeGroupBox(Handle(), generalBox_, kGeneralBoxId, {8, 64, 462, 256}, L"Préférences générales",
                 {kEchoOffId, kClearScreenId, kRemarksLabelId, kRemarksId, kCompatibilityLabelId, kAllVersionsId,
                  kWindowsNtId, kWindows9xId});
    MakeGroupBox(
        Handle(), ntBox_, kNtBoxId, {8, 266, 462, 406}, L"Windows NT",
        {kNtOptionsId, kTitleLabelId, kTitleId, kBackgroundLabelId, kBackgroundId, kForegroundLabelId, kForegroundId});

    const NewBatchChoices& choices = form_.choices;
    uikit::CheckBox(Control(kEchoOffId)).SetChecked(choices.echoOff);
    uikit::CheckBox(Control(kClearScreenId)).SetChecked(choices.clearScreen);
    ::SetWindowTextW(Control(kRemarksId), platform::WidenAnsi(choices.remarks).c_str());
    // Relies on the three radio ids being consecutive and in the order of the enum. kWindowsNt has
    // the value 1, so only kAllVersionsId + 1 is ticked.
    const int compatibility = static_cast<int>(choices.compatibility);
    for (int index = 0; index < 3; ++index)
        uikit::CheckBox(Control(kAllVersionsId + index)).SetChecked(index == compatibility);
    uikit::CheckBox(Control(kNtOptionsId)).SetChecked(choices.ntOptions);
    ::SetWindowTextW(Control(kTitleId), platform::WidenAnsi(choices.title).c_str());
    ::SetWindowSubclass(Control(kTitleId), &TitleProcedure, kTitleSubclassId, 0);
    // Both lists get the same names in table order, so a list index equals the colour's value and
    // the default indexes fit both.
    for (const int id : {kBackgroundId, kForegroundId}) {
        const uikit::ComboBox list(Control(id));
        for (const std::string_view name : kConsoleColourNames)
            list.Add(platform::Widen(name));
    }
    uikit::ComboBox(Control(kBackgroundId)).Select(kDefaultBackgroundIndex);
    uikit::ComboBox(Control(kForegroundId)).Select(kDefaultForegroundIndex);
    // The enabled states come from the form and not from the ticks, since they are stored apart
    // from ntOptions.
    EnableNtBox(form_.ntBoxEnabled);
    EnableNtFields(form_.ntFieldsEnabled);
    return true;
}

// Greys or frees only the check box of the NT options. The fields below it have their own switch,
// because unticking the box must disable them and leave the box itself usable.
void TfrmNewBatch::EnableNtBox(bool enabled) {
    form_.ntBoxEnabled = enabled;
    uikit::Control(Control(kNtOptionsId)).Enable(enabled);
}

void TfrmNewBatch::EnableNtFields(bool enabled) {
    form_.ntFieldsEnabled = enabled;
    // The labels are listed too, so that they grey together with their fields. The check box is
    // left out: disabled along with them, it could not be ticked again.
    for (const int id : {kTitleLabelId, kTitleId, kBackgroundLabelId, kBackgroundId, kForegroundLabelId, kForegroundId})
        uikit::Control(Control(id)).Enable(enabled);
}

// Reacts to clicks that change which NT controls are usable; anything else goes to the base class.
bool TfrmNewBatch::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case kAllVersionsId:
            case kWindowsNtId:
                EnableNtBox(true);
                EnableNtFields(true);
                return true;
            // Disabling clears nothing: the tick, title and colours stay in the controls and are
            // still saved by KeepForm. NewBatchSkeleton leaves them out for this choice.
            case kWindows9xId:
                EnableNtBox(false);
                EnableNtFields(false);
                return true;
            case kNtOptionsId:
                // The automatic check box has already changed its tick when BN_CLICKED arrives, so
                // this reads the new state.
                EnableNtFields(uikit::CheckBox(Control(kNtOptionsId)).Checked());
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// Copies the controls into the form. The enabled states are not read here, as EnableNtBox and
// EnableNtFields store them on each change.
void TfrmNewBatch::KeepForm() {
    NewBatchChoices& choices = form_.choices;
    choices.echoOff = uikit::CheckBox(Control(kEchoOffId)).Checked();
    choices.clearScreen = uikit::CheckBox(Control(kClearScreenId)).Checked();
    choices.remarks = FieldText(Control(kRemarksId));
    // All versions is the fallback, chosen when neither of the other two buttons is ticked.
    choices.compatibility = uikit::CheckBox(Control(kWindows9xId)).Checked()   ? Compatibility::kWindows9x
                            : uikit::CheckBox(Control(kWindowsNtId)).Checked() ? Compatibility::kWindowsNt
                                                                               : Compatibility::kAllVersions;
    choices.ntOptions = uikit::CheckBox(Control(kNtOptionsId)).Checked();
    choices.title = FieldText(Control(kTitleId));
    // Stores the whole caption, such as "0 - Noir"; the skeleton takes just its first character.
    choices.background = FieldText(Control(kBackgroundId));
    choices.foreground = FieldText(Control(kForegroundId));
}

// The controls are read before End, while the window is certain to exist.
void TfrmNewBatch::OnOK() {
    KeepForm();
    End(IDOK);
}

// Cancelling saves the entries as well. Only the result code tells the caller not to create a
// batch.
void TfrmNewBatch::OnCancel() {
    KeepForm();
    End(IDCANCEL);
}

// Any result other than IDOK gives no choices, yet the form may have changed by then. After OK the
// caller gets a copy, independent of later changes to the form.
std::optional<NewBatchChoices> AskNewBatchChoices(HWND owner, NewBatchForm& form) {
    TfrmNewBatch window(form);
    if (window.ShowModal(owner) != IDOK)
        return std::nullopt;
    return form.choices;
}

}  // namespace quillon::wizards
