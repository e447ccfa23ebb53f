/*
 * Shows the environment variables found in a listing file, in a topmost tool window that is
 * created once and hidden between uses. ShowListing parses the file into variables_ and fills the
 * list with the names; selecting a name shows its value in the read-only box. Rows and variables_
 * share the same indexes, so both are filled and emptied together. Create must come first, as
 * ShowListing does nothing without a window. Closing hides the window and deletes the listing file
 * it was showing.
 */
#include "run/vars_window.h"

#include <utility>

#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/fonts.h"

namespace quillon::run {
namespace {

constexpr wchar_t kFontFace[] = L"Tahoma";
constexpr int kFontPoints = 8;

using uikit::kButton;
using uikit::kEdit;
using uikit::kStatic;
using W = TwndVars;

constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {W::kTitleId, kStatic, "Variables d'environnement détectées :", kLabel, 0, 8, 8, 359, 14},
    {W::kListBoxId, uikit::kListBox, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
        8, 24, 359, 120},
    {W::kValueLabelId, kStatic, "Valeur associée :", kLabel, 0, 8, 152, 359, 14},
    {W::kEditId, kEdit, "", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 8, 168, 359, 21},
    {W::kOkId, kButton, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 292, 197, 75, 25},
};
// clang-format on

// Text written by the command interpreter into a file, in the console's (OEM) code page, as UTF-16 for display.
std::wstring WidenConsoleText(std::string_view oem) {
    // MultiByteToWideChar treats a zero length as an error, so empty text returns early.
    if (oem.empty())
        return {};
    // The first call only measures. As the length is passed explicitly, no terminating null is
    // counted in the size.
    const int size = ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_OEMCP, 0, oem.data(), static_cast<int>(oem.size()), wide.data(), size);
    return wide;
}

}  // namespace

bool TwndVars::Create(HWND owner) {
    return CreateModeless(owner);
}

uikit::DialogLayout TwndVars::Layout() const {
    // WS_VISIBLE is not among the styles: ShowListing is what brings the window up.
    return {"Inspecteur variables d'environnement",
            WS_POPUP | WS_CAPTION | WS_SYSMENU,
            WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TwndVars::OnInit() {
    SetFonts();
    return true;
}

void TwndVars::SetFonts() {
    // Both fonts are members because the controls use them without owning them. They are applied
    // together or not at all.
    font_ = uikit::PointFont(kFontFace, kFontPoints);
    boldFont_ = uikit::PointFont(kFontFace, kFontPoints, FW_BOLD);
    if (!font_ || !boldFont_)
        return;  // the dialog's own font stays
    for (const uikit::DialogRow& row : kRows)
        uikit::Control(Item(row.id)).SetFont(row.id == kTitleId ? boldFont_.get() : font_.get());
}

void TwndVars::ShowListing(const std::filesystem::path& listingFile) {
    if (Handle() == nullptr)
        return;
    // While the window is already up the file is not read again: the list and its selection stay,
    // and the call only brings the window to the front.
    if (!IsShown()) {
        variables_ = ParseVariableListing(platform::ReadFileBytes(listingFile));
        listingFile_ = listingFile;
        FillList();
        ::ShowWindow(Handle(), SW_SHOW);
        List().Focus();
    }
    ::SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(Handle());
}

bool TwndVars::IsShown() const {
    // SoftVarsToolsExecute also relies on this, to delete a leftover listing only when the window
    // is not showing one.
    return Handle() != nullptr && ::IsWindowVisible(Handle());
}

void TwndVars::FillList() {
    // Redrawing is off while the rows are added, to avoid flicker. Switching it back on does not
    // repaint by itself, hence the InvalidateRect.
    const uikit::ListBox list = List();
    ::SendMessageW(list.Handle(), WM_SETREDRAW, FALSE, 0);
    list.Clear();
    // The list box has no LBS_SORT style, so the rows keep the order of variables_ and
    // ListBoxClick can use the row number as an index.
    for (const EnvironmentVariable& variable : variables_)
        list.Add(WidenConsoleText(variable.name));
    ::SendMessageW(list.Handle(), WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list.Handle(), nullptr, TRUE);
    uikit::EditBox(Item(kEditId)).SetText(L"");
}

void TwndVars::ListBoxClick() {
    const int selected = List().SelectedIndex();
    // The index is negative when no row is selected.
    if (selected < 0 || static_cast<std::size_t>(selected) >= variables_.size())
        return;
    uikit::EditBox(Item(kEditId)).SetText(WidenConsoleText(variables_[static_cast<std::size_t>(selected)].value));
}

bool TwndVars::OnCommand(int id, int notifyCode, HWND control) {
    if (id == kListBoxId) {
        // This notification is sent only because the list box has LBS_NOTIFY. It comes for
        // keyboard moves as well as clicks; the list's other notifications are swallowed.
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
    // Escape ends up here. Hiding instead of destroying keeps the handle valid for the next
    // ShowListing.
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
    List().Clear();
    uikit::EditBox(Item(kEditId)).SetText(L"");
    // Swapping with an empty vector releases the memory, whereas clear() would keep the capacity.
    std::vector<EnvironmentVariable>().swap(variables_);
    // Taking the path out leaves listingFile_ empty, so closing again before another listing is
    // shown deletes nothing.
    const std::filesystem::path listing = std::exchange(listingFile_, {});
    if (!listing.empty() && platform::FileExists(listing))
        ::DeleteFileW(listing.c_str());
}

}  // namespace quillon::run
