#include "run/lines_test_window.h"

#include <exception>
#include <utility>

#include "platform/files.h"
#include "platform/wide.h"
#include "run/core/line_range.h"
#include "run/core/wrapper_path.h"
#include "uikit/fonts.h"
#include "uikit/layout.h"

namespace quillon::run {
namespace {

using uikit::ControlClass;

constexpr char kCaption[] = "Tester une ou plusieurs ligne";
constexpr char kTitle[] = "Exécution de blocs de commandes";
constexpr wchar_t kFontName[] = L"Tahoma";
constexpr int kFontPoints = 8;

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
    return TRUE;
}

}  // namespace

TLinesTest::TLinesTest(ui::Prompts& prompts, LinesTestHost host) : prompts_(prompts), host_(std::move(host)) {}

uikit::DialogTemplate TLinesTest::BuildTemplate() const {
    static const std::wstring caption = platform::Widen(kCaption);
    static const std::wstring tester = platform::Widen("Tester");
    static const std::wstring line = platform::Widen("&Ligne");
    static const std::wstring block = platform::Widen("&Bloc");
    static const std::wstring start = platform::Widen("Ligne de &début :");
    static const std::wstring end = platform::Widen("Ligne de &fin :");
    static const std::wstring noEcho = platform::Widen("Désactiver l'&écho local pour le test");
    static const std::wstring parameters = platform::Widen("Paramètre(s) :");
    static const std::wstring cancel = platform::Widen("&Annuler");
    static const std::wstring ok = platform::Widen("&Ok");

    // Sizes here are placeholders in dialog units: PlaceControls sets the designed pixel layout. The order is the
    // Tab order.
    uikit::DialogTemplate dialog(caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 230, 140);
    constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
    dialog.Add({ControlClass::Button, tester, kRadioGroup, BS_GROUPBOX, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, line, kLineRadio, BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, block, kBlockRadio, BS_AUTORADIOBUTTON, 0, 0, 10, 10});
    dialog.Add({ControlClass::Static, start, kStartLabel, SS_LEFT | WS_GROUP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Edit, L"", kEdit1, kEdit, 0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Static, end, kEndLabel, SS_LEFT | WS_DISABLED, 0, 0, 10, 10});
    dialog.Add({ControlClass::Edit, L"", kEdit2, kEdit | WS_DISABLED, 0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Button, noEcho, kCheckBox, BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Static, parameters, kParamsLabel, SS_LEFT | SS_NOPREFIX, 0, 0, 10, 10});
    dialog.Add({ControlClass::Edit, L"", kEdit3, kEdit, 0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Static, L"", kSeparator, SS_ETCHEDHORZ, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, cancel, kCancelButton, BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    dialog.Add({ControlClass::Button, ok, kOkButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    return dialog;
}

bool TLinesTest::OnInit() {
    uikit::ResizeAndCentre(Handle(), ::GetWindow(Handle(), GW_OWNER), kClientWidth, kClientHeight);
    PlaceControls();
    if (header_.Create(Handle(), kHeader, kHeaderHeight)) {
        header_.SetGradient(true);
        header_.SetIcon(uikit::ProgramIcon());
        header_.SetTitle(platform::Widen(kTitle));
    }
    ApplyFont();
    RestoreState();
    FormShow();
    return false;
}

void TLinesTest::PlaceControls() {
    // clang-format off
    static constexpr uikit::ControlPlacement kPlaces[] = {
        {kRadioGroup, 8, 57, 110, 63},
        {kLineRadio, 20, 75, 90, 17},
        {kBlockRadio, 20, 96, 90, 17},
        {kStartLabel, 130, 66, 98, 16},
        {kEdit1, 230, 62, 107, 21},
        {kEndLabel, 130, 96, 98, 16},
        {kEdit2, 230, 92, 107, 21},
        {kCheckBox, 8, 125, 329, 17},
        {kParamsLabel, 8, 150, 80, 16},
        {kEdit3, 90, 146, 247, 21},
        {kSeparator, 8, 172, 329, 2},
        {kCancelButton, 181, 178, 75, 23},
        {kOkButton, 262, 178, 75, 23},
    };
    // clang-format on
    uikit::PlaceControls(Handle(), kPlaces);
}

void TLinesTest::ApplyFont() {
    font_ = uikit::PointFont(kFontName, kFontPoints);
    if (!font_)
        return;
    ::EnumChildWindows(Handle(), &SetFontOfChild, reinterpret_cast<LPARAM>(font_.get()));
}

void TLinesTest::RestoreState() {
    ::CheckRadioButton(Handle(), kLineRadio, kBlockRadio, block_ ? kBlockRadio : kLineRadio);
    ::EnableWindow(Item(kEndLabel), block_ ? TRUE : FALSE);
    ::EnableWindow(Item(kEdit2), block_ ? TRUE : FALSE);
    SetItemText(kEdit2, endText_);
    ::CheckDlgButton(Handle(), kCheckBox, noEcho_ ? BST_CHECKED : BST_UNCHECKED);
    SetItemText(kEdit3, parameters_);
}

void TLinesTest::KeepState() {
    block_ = BlockSelected();
    endText_ = ItemText(kEdit2);
    noEcho_ = ::IsDlgButtonChecked(Handle(), kCheckBox) == BST_CHECKED;
    parameters_ = ItemText(kEdit3);
}

bool TLinesTest::BlockSelected() const {
    return ::IsDlgButtonChecked(Handle(), kBlockRadio) == BST_CHECKED;
}

bool TLinesTest::NoEcho() const {
    return Handle() != nullptr ? ::IsDlgButtonChecked(Handle(), kCheckBox) == BST_CHECKED : noEcho_;
}

void TLinesTest::SetNoEcho(bool noEcho) {
    noEcho_ = noEcho;
    if (Handle() != nullptr)
        ::CheckDlgButton(Handle(), kCheckBox, noEcho ? BST_CHECKED : BST_UNCHECKED);
}

std::string TLinesTest::Parameters() const {
    return platform::Narrow(Handle() != nullptr ? ItemText(kEdit3) : parameters_);
}

void TLinesTest::SetParameters(const std::string& utf8) {
    parameters_ = platform::Widen(utf8);
    if (Handle() != nullptr)
        SetItemText(kEdit3, parameters_);
}

void TLinesTest::FormShow() {
    // Setting the start box makes the end box follow it when "&Ligne" is selected (Edit1Change).
    SetItemText(kEdit1, std::to_wstring(host_.caretLine()));
    const HWND start = Item(kEdit1);
    ::SetFocus(start);
    ::SendMessageW(start, EM_SETSEL, 0, -1);
}

void TLinesTest::RadioGroupClick() {
    const BOOL block = BlockSelected() ? TRUE : FALSE;
    ::EnableWindow(Item(kEndLabel), block);
    ::EnableWindow(Item(kEdit2), block);
    SetItemText(kEdit2, ItemText(kEdit1));
}

void TLinesTest::Edit1Change() {
    if (!BlockSelected())
        SetItemText(kEdit2, ItemText(kEdit1));
}

void TLinesTest::Button1Click() {
    const LineRangeConversion conversion =
        ToLineRange(platform::Narrow(ItemText(kEdit1)), platform::Narrow(ItemText(kEdit2)));
    if (!conversion.range) {
        // A typo is an expected mistake: a plain error box, and the window stays open to correct it.
        prompts_.Message(ui::MessageKind::Error, conversion.error, ui::MessageButtons::Ok);
        return;
    }
    if (conversion.range->swapped) {
        const std::wstring start = ItemText(kEdit1);
        SetItemText(kEdit1, ItemText(kEdit2));
        SetItemText(kEdit2, start);
    }

    const std::wstring folder = host_.tempFolder();
    const std::wstring wrapper = platform::ToWide(PathInFolder(platform::ToU16(folder), kLineRangeWrapperName));
    const LocalEcho echo = NoEcho() ? LocalEcho::Disabled : LocalEcho::Kept;
    const std::string bytes = LineRangeWrapperBytes(host_.lines(), *conversion.range, echo);
    try {
        // An earlier wrapper may have been given the hidden or system bit: it is written over all the same.
        if (platform::FileExists(wrapper))
            platform::ReplaceFileBytes(wrapper, bytes);
        else
            platform::WriteFileBytes(wrapper, bytes);
    } catch (const std::exception&) {
        prompts_.Message(ui::MessageKind::Error,
                         "Impossible d'écrire le fichier \"" + platform::Narrow(wrapper) + "\"" +
                             ". Vérifiez que le dossier temporaire existe et que vous pouvez y écrire.",
                         ui::MessageButtons::Ok);
        return;
    }
    {
        const RunningScope running(running_);
        host_.run(platform::ToWide(QuotedCommandLine(platform::ToU16(wrapper), platform::ToU16(ItemText(kEdit3)))),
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
