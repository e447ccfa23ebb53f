#include "run/vars_window.h"

#include <utility>

#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/fonts.h"
#include "uikit/layout.h"

namespace quillon::run {
namespace {

using uikit::ControlClass;

constexpr wchar_t kFontFace[] = L"Tahoma";
constexpr int kFontPoints = 8;

// clang-format off
constexpr uikit::ControlPlacement kPlacements[] = {
    {TwndVars::kTitleId, 8, 8, 359, 14},
    {TwndVars::kListBoxId, 8, 24, 359, 120},
    {TwndVars::kValueLabelId, 8, 152, 359, 14},
    {TwndVars::kEditId, 8, 168, 359, 21},
    {TwndVars::kOkId, 292, 197, 75, 25},
};
// clang-format on

// Text written by the command interpreter into a file, in the console's (OEM) code page, as UTF-16 for display.
std::wstring WidenConsoleText(std::string_view oem) {
    if (oem.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()), wide.data(), size);
    return wide;
}

}  // namespace

bool TwndVars::Create(HWND owner) {
    return CreateModeless(owner);
}

uikit::DialogTemplate TwndVars::BuildTemplate() const {
    static const std::wstring caption = platform::Widen("Inspecteur variables d'environnement");
    static const std::wstring title = platform::Widen("Variables d'environnement détectées :");
    static const std::wstring valueLabel = platform::Widen("Valeur associée :");

    // Dialog units here; OnInit sets the designed pixel layout.
    uikit::DialogTemplate dialog(caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, 250, 148);
    constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
    dialog.Add({ControlClass::Static, title, kTitleId, kLabel, 0, 0, 10, 10});
    dialog.Add({ControlClass::ListBox, L"", kListBoxId, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 0,
                0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Static, valueLabel, kValueLabelId, kLabel, 0, 0, 10, 10});
    dialog.Add(
        {ControlClass::Edit, L"", kEditId, ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, 0, 0, 10, 10, WS_EX_CLIENTEDGE});
    dialog.Add({ControlClass::Button, L"&OK", kOkId, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, 10, 10});
    return dialog;
}

bool TwndVars::OnInit() {
    ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    uikit::ResizeAndCentre(Handle(), nullptr, kClientWidth, kClientHeight);
    uikit::PlaceControls(Handle(), kPlacements);
    SetFonts();
    return true;
}

void TwndVars::SetFonts() {
    font_ = uikit::PointFont(kFontFace, kFontPoints);
    boldFont_ = uikit::PointFont(kFontFace, kFontPoints, FW_BOLD);
    if (!font_ || !boldFont_)
        return;  // the dialog's own font stays
    for (const uikit::ControlPlacement& placement : kPlacements) {
        const HFONT font = placement.id == kTitleId ? boldFont_.get() : font_.get();
        ::SendMessageW(Item(placement.id), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

void TwndVars::ShowListing(const std::filesystem::path& listingFile) {
    if (Handle() == nullptr)
        return;
    if (!IsShown()) {
        variables_ = ParseVariableListing(platform::ReadFileBytes(listingFile));
        listingFile_ = listingFile;
        FillList();
        ::ShowWindow(Handle(), SW_SHOW);
        ::SetFocus(Item(kListBoxId));
    }
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(Handle());
}

bool TwndVars::IsShown() const {
    return Handle() != nullptr && ::IsWindowVisible(Handle());
}

void TwndVars::FillList() {
    const HWND list = Item(kListBoxId);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const EnvironmentVariable& variable : variables_) {
        const std::wstring name = WidenConsoleText(variable.name);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    ::SetDlgItemTextW(Handle(), kEditId, L"");
}

void TwndVars::ListBoxClick() {
    const auto selected = ::SendMessageW(Item(kListBoxId), LB_GETCURSEL, 0, 0);
    if (selected < 0 || static_cast<std::size_t>(selected) >= variables_.size())
        return;
    const std::wstring value = WidenConsoleText(variables_[static_cast<std::size_t>(selected)].value);
    ::SetDlgItemTextW(Handle(), kEditId, value.c_str());
}

bool TwndVars::OnCommand(int id, int notifyCode, HWND control) {
    if (id == kListBoxId) {
        if (notifyCode == LBN_SELCHANGE)
            ListBoxClick();
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

void TwndVars::OnOK() {
    // "&OK", or Enter anywhere in the window.
    CloseListing();
}

void TwndVars::OnCancel() {
    CloseListing();
}

bool TwndVars::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) {
    if (message != WM_CLOSE)
        return false;
    // At once, rather than through the cancel command the dialog manager would post.
    CloseListing();
    result = 0;
    return true;
}

void TwndVars::CloseListing() {
    // Created once for the whole session: closing only hides it.
    ::ShowWindow(Handle(), SW_HIDE);
    ::SendMessageW(Item(kListBoxId), LB_RESETCONTENT, 0, 0);
    ::SetDlgItemTextW(Handle(), kEditId, L"");
    std::vector<EnvironmentVariable>().swap(variables_);
    const std::filesystem::path listing = std::exchange(listingFile_, {});
    if (!listing.empty() && platform::FileExists(listing))
        ::DeleteFileW(listing.c_str());
}

}  // namespace quillon::run
