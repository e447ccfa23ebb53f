/*
 * Shows the modal window that runs one line or a block of the document through a temporary batch
 * file. RunLinesTest builds it from the stored state, OnInit fills the controls, and WM_DESTROY
 * copies them back into the state before the result is read. While "&Ligne" is selected the end
 * box mirrors the start box, so Button1Click reads both boxes in either mode and needs no separate
 * case for a single line. `running_` is set during the host's run and makes both OnOK and OnCancel
 * do nothing.
 */
#include "run/lines_test_window.h"

#include <exception>
#include <optional>
#include <utility>

#include "platform/files.h"
#include "platform/wide.h"
#include "run/core/line_range.h"
#include "run/core/wrapper_path.h"
#include "run/owned_wrapper.h"
#include "uikit/fonts.h"

namespace quillon::run {
namespace {

constexpr wchar_t kFontName[] = L"Tahoma";
constexpr int kFontPoints = 8;

// Holds the flag for one run. The destructor also clears it when the run throws; otherwise the
// window would refuse both "&Ok" and "&Annuler" from then on. It writes false rather than the
// earlier value, so scopes must not nest, which the test in OnOK ensures.
class RunningScope {
public:
    explicit RunningScope(bool& running) : running_(running) { running_ = true; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
    ~RunningScope() { running_ = false; }

private:
    bool& running_;
};

BOOL CALLBACK SetFontOfChild(HWND child, LPARAM font) {
    ::SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    // TRUE carries the enumeration on to the next child.
    return TRUE;
}

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using W = TLinesTest;

constexpr DWORD kEditStyle = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// In Tab order.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kRadioGroup, kButton, "Tester", BS_GROUPBOX, 0, 8, 57, 110, 63},
    {W::kLineRadio, kButton, "&Ligne", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 20, 75, 90, 17},
    {W::kBlockRadio, kButton, "&Bloc", BS_AUTORADIOBUTTON, 0, 20, 96, 90, 17},
    {W::kStartLabel, kStatic, "Ligne de &début :", SS_LEFT | WS_GROUP, 0, 130, 66, 98, 16},
    {W::kEdit1, kEdit, "", kEditStyle, WS_EX_CLIENTEDGE, 230, 62, 107, 21},
    {W::kEndLabel, kStatic, "Ligne de &fin :", SS_LEFT | WS_DISABLED, 0, 130, 96, 98, 16},
    {W::kEdit2, kEdit, "", kEditStyle | WS_DISABLED, WS_EX_CLIENTEDGE, 230, 92, 107, 21},
    {W::kCheckBox, kButton, "Désactiver l'&écho local pour le test", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 8, 125, 329, 17},
    {W::kParamsLabel, kStatic, "Paramètre(s) :", SS_LEFT | SS_NOPREFIX, 0, 8, 150, 80, 16},
    {W::kEdit3, kEdit, "", kEditStyle, WS_EX_CLIENTEDGE, 90, 146, 247, 21},
    {W::kSeparator, kStatic, "", SS_ETCHEDHORZ, 0, 8, 172, 329, 2},
    {W::kCancelButton, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 181, 178, 75, 23},
    {W::kOkButton, kButton, "&Ok", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 262, 178, 75, 23},
    {W::kHeader, uikit::kKyrWizardClass, "Exécution de blocs de commandes", 0, 0, 0, 0, W::kClientWidth,
        W::kHeaderHeight},
};
// clang-format on

}  // namespace

LinesTestResult RunLinesTest(HWND owner, ui::Prompts& prompts, const LinesTestHost& host, const LinesTestState& state) {
    TLinesTest window(prompts, host, state);
    // State() must be read after this returns, since the controls are copied into it as the window
    // is destroyed. IDOK comes from the end of Button1Click, once the host's run has returned.
    const bool ran = window.ShowModal(owner) == IDOK;
    return {window.State(), ran};
}

TLinesTest::TLinesTest(ui::Prompts& prompts, LinesTestHost host, LinesTestState state)
    : prompts_(prompts), host_(std::move(host)), state_(std::move(state)) {
    AttachControl(kHeader, header_);
}

uikit::DialogLayout TLinesTest::Layout() const {
    return {"Tester une ou plusieurs ligne",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows,
            uikit::WindowPlacement::kCentreOnOwner};
}

bool TLinesTest::OnInit() {
    header_.SetGradient(true);
    header_.SetIcon(uikit::ProgramIcon());
    ApplyFont();
    // Must come before FormShow: setting the start box there calls Edit1Change, which looks at the
    // radio buttons. With "&Ligne" restored the end box takes the caret's line; with "&Bloc" the
    // stored end survives.
    RestoreState();
    FormShow();
    // FormShow has already placed the focus, so false is returned, as a WM_INITDIALOG handler does
    // in that case.
    return false;
}

void TLinesTest::ApplyFont() {
    // Kept in a member because WM_SETFONT does not hand the font over: it must live as long as the
    // controls that draw with it.
    font_ = uikit::PointFont(kFontName, kFontPoints);
    if (!font_)
        return;
    ::EnumChildWindows(Handle(), &SetFontOfChild, reinterpret_cast<LPARAM>(font_.get()));
}

void TLinesTest::RestoreState() {
    uikit::RadioGroup(Handle(), kLineRadio, kBlockRadio).Select(state_.block ? 1 : 0);
    // Enabled directly rather than through RadioGroupClick, which would also copy the start box,
    // not yet filled, over the stored end.
    uikit::Control(Item(kEndLabel)).Enable(state_.block);
    const uikit::EditBox end(Item(kEdit2));
    end.Enable(state_.block);
    end.SetText(platform::Widen(state_.end));
    NoEchoBox().SetChecked(state_.noEcho);
    uikit::EditBox(Item(kEdit3)).SetText(platform::Widen(state_.parameters));
}

void TLinesTest::KeepState() {
    state_.block = BlockSelected();
    state_.end = platform::Narrow(uikit::EditBox(Item(kEdit2)).Text());
    state_.noEcho = NoEchoBox().Checked();
    state_.parameters = platform::Narrow(uikit::EditBox(Item(kEdit3)).Text());
}

bool TLinesTest::BlockSelected() const {
    // Index 1 is "&Bloc"; any other answer counts as a single line.
    return uikit::RadioGroup(Handle(), kLineRadio, kBlockRadio).SelectedIndex() == 1;
}

void TLinesTest::FormShow() {
    // Setting the start box makes the end box follow it when "&Ligne" is selected (Edit1Change).
    const uikit::EditBox start(Item(kEdit1));
    start.SetText(std::to_wstring(host_.caretLine()));
    start.Focus();
    start.SelectAll();
}

void TLinesTest::RadioGroupClick() {
    const bool block = BlockSelected();
    uikit::Control(Item(kEndLabel)).Enable(block);
    uikit::EditBox(Item(kEdit2)).Enable(block);
    // Copied whichever button was clicked: with 12 in the start box, a block begins as 12 to 12,
    // and going back to "&Ligne" drops the end typed for the block.
    SetItemText(kEdit2, ItemText(kEdit1));
}

void TLinesTest::Edit1Change() {
    if (!BlockSelected())
        SetItemText(kEdit2, ItemText(kEdit1));
}

// Checks the range, writes the wrapper, has it run and closes the window. A failure before the run
// returns without calling End, so the window stays open with its texts.
void TLinesTest::Button1Click() {
    const LineRangeConversion conversion =
        ToLineRange(platform::Narrow(ItemText(kEdit1)), platform::Narrow(ItemText(kEdit2)));
    if (!conversion.range) {
        // A typo is an expected mistake: a plain error box, and the window stays open to correct it.
        prompts_.Message(ui::MessageKind::Error, conversion.error, ui::MessageButtons::Ok);
        return;
    }
    // The boxes are put in order for the user to see: 9 and 4 become 4 and 9. The start text is
    // saved first, as the next line overwrites it. The range itself is not read again from the
    // boxes.
    if (conversion.range->swapped) {
        const std::wstring start = ItemText(kEdit1);
        SetItemText(kEdit1, ItemText(kEdit2));
        SetItemText(kEdit2, start);
    }

    // Used twice: as the wrapper's place and as the folder the run starts in.
    const std::wstring folder = host_.tempFolder();
    const std::wstring wrapperName = platform::ToWide(PathInFolder(platform::ToU16(folder), kLineRangeWrapperName));
    const LocalEcho echo = NoEchoBox().Checked() ? LocalEcho::Disabled : LocalEcho::Kept;
    const std::string bytes = LineRangeWrapperBytes(host_.lines(), *conversion.range, echo);
    // Declared outside the try block so that the file outlives it: the wrapper is deleted when
    // this method returns, after the run has ended.
    std::optional<OwnedWrapper> wrapper;
    try {
        // A file of that name (another run's, or anyone's) is left alone: this run gets a name of its own.
        wrapper.emplace(OwnedWrapper::Create(platform::ToU16(wrapperName), bytes));
    } catch (const std::exception&) {
        prompts_.Message(ui::MessageKind::Error,
                         "Impossible d'écrire le fichier \"" + platform::Narrow(wrapperName) + "\"" +
                             ". Vérifiez que le dossier temporaire existe et que vous pouvez y écrire.",
                         ui::MessageButtons::Ok);
        return;
    }
    {
        // The inner braces clear the flag before End is called.
        const RunningScope running(running_);
        host_.run(
            platform::ToWide(QuotedCommandLine(platform::ToU16(wrapper->Path()), platform::ToU16(ItemText(kEdit3)))),
            folder);
    }
    End(IDOK);
}

void TLinesTest::OnOK() {
    // The window stays open while its run waits; a second "&Ok" then would rewrite the wrapper being run.
    if (!running_)
        Button1Click();
}

void TLinesTest::OnCancel() {
    // Closing it during the run would end the dialog under the run that is to end it.
    if (!running_)
        End(IDCANCEL);
}

bool TLinesTest::OnCommand(int id, int notifyCode, HWND control) {
    if ((id == kLineRadio || id == kBlockRadio) && notifyCode == BN_CLICKED) {
        RadioGroupClick();
        return true;
    }
    // An edit box also sends EN_CHANGE when the program sets its text, which is how FormShow
    // reaches Edit1Change.
    if (id == kEdit1 && notifyCode == EN_CHANGE) {
        Edit1Change();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

bool TLinesTest::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR&) {
    // The children still exist when the dialog receives WM_DESTROY: their state is kept for the next use.
    if (message == WM_DESTROY)
        KeepState();
    return false;
}

}  // namespace quillon::run
