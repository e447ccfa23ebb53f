/*
 * Lays out a modal dialog that gathers two options and hands them to a callback that does the
 * compile. OnInit fills the controls from options_, and ReadOptions copies them back before the
 * window closes or compiles. Button1Click locks the controls, runs the callback with the dialog
 * still open, and ends the dialog whether the callback returns or throws. Messages can arrive
 * during that wait, so the handlers go by the enabled state of the two buttons and by hourglass_
 * to know what is allowed.
 */
#include "compile/compile_window.h"

#include "compile/core/compile_texts.h"
#include "core/ui/prompts.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"

namespace quillon::compile {
namespace {

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using W = TfrmCpl;

bool RegisterLinkLabelClass() {
    return uikit::Window::RegisterWindowClass(uikit::LinkLabel::kClassName, CS_DBLCLKS, nullptr);
}
constexpr uikit::ControlClass kLinkLabel{0, uikit::LinkLabel::kClassName, &RegisterLinkLabelClass};

// SS_NOPREFIX shows an ampersand as itself instead of underlining the letter after it.
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

// The links come before the header so that they lie above it; their texts are set in OnInit.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kLabel4Id, kLinkLabel, "", WS_CLIPSIBLINGS, 0, 24, 28, 300, 15},
    {W::kIntroFirstId, kStatic, "Vous allez compiler le fichier batch, de facon à le transformer", kLabel, 0,
        12, 68, 350, 15},
    {W::kIntroSecondId, kStatic, "en une application autonaume \".COM\". ", kLabel, 0, 12, 84, 350, 15},
    {W::kImportantId, kStatic, "Important : Certains fichiers batch peuvent contenir des commandes", kLabel, 0,
        12, 108, 350, 15},
    {W::kLabel7Id, kLinkLabel, "", 0, 0, 12, 124, 350, 15},
    {W::kOptionsId, kButton, "Options", BS_GROUPBOX, 0, 8, 148, 357, 86},
    {W::kCheck1Id, kButton, "Lancer l'executable crée après compilation", BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, 0,
        20, 168, 330, 17},
    {W::kLabel8Id, kStatic, "Paramètres optionels :", kLabel, 0, 20, 201, 118, 15},
    {W::kEdit1Id, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 140, 197, 213, 21},
    {W::kBitBtn1Id, kButton, "&Annuler", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 0, 206, 244, 75, 25},
    {W::kButton1Id, kButton, "&Compiler", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 290, 244, 75, 25},
    {W::kHeaderId, uikit::kKyrWizardClass, "Compilation d'un fichier Batch", WS_CLIPSIBLINGS, 0, 0, 0,
        W::kClientWidth, W::kHeaderHeight},
};
// clang-format on

constexpr wchar_t kLabel4Markup[] = L"Cette op\u00E9ration va \u00EAtre effectu\u00E9e avec <link>Bat2exec</link>";
constexpr wchar_t kLabel7Markup[] = L"ambig\u00FCes non prises en charge par le compilateur. <link>Liste ici.</link>";

// The caller picks the background to suit what lies behind the label: white for the link over the
// header, the button-face colour for the one on the dialog itself.
void SetUpLink(uikit::LinkLabel& label, const wchar_t* markup, COLORREF background) {
    uikit::LinkLabelColours colours;
    colours.background = background;
    label.SetColours(colours);
    label.SetHotTracking(false);
    label.SetMarkup(markup);
}

}  // namespace

TfrmCpl::TfrmCpl(ui::Prompts& prompts, CompileHandler onCompile) : prompts_(prompts), onCompile_(std::move(onCompile)) {
    // Tied to their ids once, here, before the first Show; OnInit then sets the members up again
    // at every opening.
    AttachControl(kHeaderId, header_);
    AttachControl(kLabel4Id, label4_);
    AttachControl(kLabel7Id, label7_);
}

void TfrmCpl::Show(HWND owner) {
    ShowModal(owner);
}

uikit::DialogLayout TfrmCpl::Layout() const {
    return {"Compiler un fichier Batch",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TfrmCpl::OnInit() {
    header_.SetGradient(true);
    header_.SetIcon(uikit::ProgramIcon());
    // A blank subtitle keeps the title at the top; the header's second line is the link label lying over it.
    header_.SetSubtitle(L" ");
    SetUpLink(label4_, kLabel4Markup, RGB(0xFF, 0xFF, 0xFF));
    SetUpLink(label7_, kLabel7Markup, ::GetSysColor(COLOR_BTNFACE));
    label4_.SetOnLinkClick([this](int, const std::wstring&) { Label4Click(); });
    label7_.SetOnLinkClick([this](int, const std::wstring&) { Label7Click(); });
    uikit::AddHint(Handle(), Item(kBitBtn1Id), L"Ferme cette fen\u00EAtre, et annule la compilation");

    // A control does not own the font it is given, so the member keeps the font alive while the
    // two lines draw with it.
    boldFont_ = uikit::WindowFontWithWeight(Handle(), FW_BOLD);
    if (boldFont_) {
        uikit::Control(Item(kIntroFirstId)).SetFont(boldFont_.get());
        uikit::Control(Item(kIntroSecondId)).SetFont(boldFont_.get());
    }

    // The values of the last opening. Showing the window enables the parameters box whatever the check box says;
    // only a click on the check box makes the box follow it.
    uikit::CheckBox(Item(kCheck1Id)).SetChecked(options_.runResult);
    uikit::EditBox(Item(kEdit1Id)).SetText(options_.parameters);
    FormShow();
    uikit::Control(Item(kButton1Id)).Focus();
    // False follows the WM_INITDIALOG convention: the focus has been set here and must not be
    // moved to the default control.
    return false;
}

void TfrmCpl::FormShow() {
    EnableOptions(true);
    hourglass_ = false;
}

// Leaves out the two buttons on purpose: Button1Click switches them separately, because OnOK and
// OnCancel read their state to decide whether to act.
void TfrmCpl::EnableOptions(bool enabled) const {
    for (const int id : {kEdit1Id, kCheck1Id, kLabel8Id, kOptionsId})
        uikit::Control(Item(id)).Enable(enabled);
}

void TfrmCpl::ReadOptions() {
    options_.runResult = uikit::CheckBox(Item(kCheck1Id)).Checked();
    options_.parameters = uikit::EditBox(Item(kEdit1Id)).Text();
}

bool TfrmCpl::OnCommand(int id, int notifyCode, HWND control) {
    if (id == kCheck1Id && notifyCode == BN_CLICKED) {
        Check1Click();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void TfrmCpl::Check1Click() {
    // Unchecking only greys the field. Its text stays, and ReadOptions still stores it.
    uikit::EditBox(Item(kEdit1Id)).Enable(uikit::CheckBox(Item(kCheck1Id)).Checked());
}

void TfrmCpl::Label4Click() {
    prompts_.Message(ui::MessageKind::Information, kAboutCompilerMessage, ui::MessageButtons::Ok);
}

void TfrmCpl::Label7Click() {
    prompts_.Message(ui::MessageKind::Information, kUnsupportedCommandsMessage, ui::MessageButtons::Ok);
}

void TfrmCpl::OnOK() {
    // Enter reaches here during the compile too: the disabled button decides.
    if (uikit::Control(Item(kButton1Id)).Enabled())
        Button1Click();
}

void TfrmCpl::OnCancel() {
    // Escape and the close box are refused while "&Annuler" is.
    if (uikit::Control(Item(kBitBtn1Id)).Enabled())
        CloseThis();
}

void TfrmCpl::CloseThis() {
    // Read while the controls still exist, so that even a cancelled opening hands its check box
    // and parameters on to the next one.
    ReadOptions();
    End(IDCANCEL);
}

void TfrmCpl::Button1Click() {
    // Must come before the callback, which receives options_ itself and so sees the values on
    // screen at the time of the press.
    ReadOptions();
    hourglass_ = true;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const uikit::Control compileButton(Item(kButton1Id));
    const uikit::Control cancelButton(Item(kBitBtn1Id));
    compileButton.Enable(false);
    cancelButton.Enable(false);
    EnableOptions(false);

    const HWND dialog = Handle();
    // Gives the dialog its keyboard handling, such as Tab and Enter, during the wait. True means
    // that the message has been processed and must not be dispatched again.
    const platform::MessageFilter filter = [dialog](MSG& message) { return ::IsDialogMessageW(dialog, &message) != 0; };
    // Gives back the arrow and "&Annuler" as soon as the wait ends, while the callback may still
    // be at work. "&Compiler" stays disabled until the callback has returned or thrown, so no
    // second compile can start in between.
    const auto waitOver = [this, cancelButton] {
        hourglass_ = false;
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        cancelButton.Enable(true);
    };
    try {
        onCompile_(options_, filter, waitOver);
    } catch (...) {
        // The window closes whatever happened; the error goes on to the application's handler.
        waitOver();
        compileButton.Enable(true);
        End(IDOK);
        // Rethrown only after End, since nothing below a throw would run and the dialog would stay
        // open with its options disabled.
        throw;
    }
    // Repeats what waitOver does, for a callback that returned without calling it; doing it twice
    // changes nothing.
    hourglass_ = false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    compileButton.Enable(true);
    cancelButton.Enable(true);
    End(IDOK);
}

bool TfrmCpl::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    // Windows asks for the cursor again as the mouse moves, and the default handling would bring
    // back the arrow, so the hourglass is set anew each time. Outside the client area the usual
    // cursors remain.
    if (message == WM_SETCURSOR && hourglass_ && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        // TRUE as the message's result stops any further choice of cursor.
        result = TRUE;
        return true;
    }
    return false;
}

}  // namespace quillon::compile
