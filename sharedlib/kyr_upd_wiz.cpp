/*
 * Runs a modal update check over four pages, numbered 0 to 3. Next on page 0 opens page 1, which
 * obtains the version file, either directly from an existing path or by a KyrHttpFetch that
 * reports back through kFetchMessage. The contents go through ReadUpdateIni into state_ and the
 * model and lead to page 3 with the verdict; a failure leads to page 2, where the previous button
 * tries again. EnableButtons is the single way to change page, and it sets text, buttons and focus
 * together. The dialog ends with IDOK when the user goes on from page 3 with an update available.
 */
#include "sharedlib/kyr_upd_wiz.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "core/encoding/utf.h"
#include "platform/wide.h"
#include "sharedlib/kyr_fonts.h"
#include "uikit/controls.h"
#include "uikit/fonts.h"
#include "uikit/window.h"

namespace quillon::sharedlib {
namespace {

// Numbered from 100 so that they stay clear of IDOK and IDCANCEL, which OnCommand handles beside
// them.
enum ControlId : int {
    kHeadPanelId = 100,
    kHeadLabelId,
    kHeadStaticTextId,
    kHeadImageId,
    kScrollBoxId,
    kBotLabelId,
    kSeparatorId,
    kPrevButtonId,
    kNextButtonId,
    kCancelButtonId,
    kProgressBarId,
};

// Posted by the fetch: wParam carries the KyrHttpFetch event, lParam its value. WM_APP and above
// is the range Windows leaves to applications.
constexpr UINT kFetchMessage = WM_APP + 1;
constexpr int kClientWidth = 497;
constexpr int kClientHeight = 348;
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// In the scroll box's coordinates, not the dialog's. The box is 481 wide, so (481 - 150) / 2 = 165
// centres the bar.
constexpr RECT kProgressBarBounds{165, 164, 165 + 150, 164 + 9};

using uikit::kButton;
using uikit::kStatic;

// Created in Tab order after the header; the header panel comes first so that its texts are drawn over it.
// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {kHeadPanelId, kStatic, "", SS_OWNERDRAW, 0, 0, 0, kClientWidth, 65},
    {kHeadLabelId, kStatic, "", SS_LEFT | SS_NOPREFIX, 0, 8, 8, 420, 15},
    {kHeadStaticTextId, kStatic, "", SS_LEFT | SS_NOPREFIX, 0, 16, 24, 385, 29},
    {kHeadImageId, kStatic, "", SS_OWNERDRAW | SS_NOTIFY, 0, 430, 14, 32, 32},
    {kScrollBoxId, kKyrScrollBoxClass, "", WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN, 0, 8, 72, 481, 225},
    {kSeparatorId, kStatic, "", SS_ETCHEDHORZ, 0, 8, 304, 481, 2},
    {kBotLabelId, kStatic, "", SS_LEFT | SS_NOPREFIX | WS_DISABLED, 0, 8, 298, 300, 13},
    {kPrevButtonId, kButton, "< &Précédent", BS_PUSHBUTTON | WS_TABSTOP, 0, 232, 316, 73, 23},
    {kNextButtonId, kButton, "&Suivant >", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 312, 316, 73, 23},
    {kCancelButtonId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 408, 316, 75, 23},
};
// clang-format on

std::wstring Wide(const std::string& utf8) {
    return platform::Widen(utf8);
}

// A directory does not count, and neither does a web address, for which the attribute query fails.
bool IsExistingFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Gives an empty string when the file cannot be opened or holds more than kMaxBytes, so a caller
// cannot tell these from an empty file.
std::string ReadWholeFile(const std::wstring& path) {
    platform::KernelHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    // The size is tested before each read, so at most one buffer beyond the limit is held before
    // the loop stops.
    while (bytes.size() <= KyrHttpFetch::kMaxBytes && ::ReadFile(file.get(), buffer, sizeof(buffer), &read, nullptr) &&
           read > 0) {
        bytes.append(buffer, read);
    }
    // A file over the limit is dropped whole instead of being cut, since a cut text could end in
    // the middle of a value.
    return bytes.size() <= KyrHttpFetch::kMaxBytes ? bytes : std::string();
}

// The label's text without its markup, as its window text for screen readers.
std::wstring PlainText(const ui::ParsedMarkup& markup) {
    std::u16string text;
    for (const ui::MarkupRun& run : markup.runs)
        text += run.lineBreak ? u"\r\n" : run.text;
    return platform::ToWide(text);
}

}  // namespace

// `state` is kept by reference and written during the run, so it must outlive the wizard. The
// verdict it already holds seeds the model.
TUpdWiz::TUpdWiz(UpdWizModel model, UpdWizRequest request, KyrUpdateState& state)
    : model_(std::move(model)), request_(std::move(request)), state_(state), KyrMacOsProgressBar(uikit::KitInstance()) {
    model_.SetUpdateAvailable(state_.updateAvailable);
    AttachControl(kScrollBoxId, ScrollBox1);
}

// The order matters: the fetch must have let go of its file before the file is deleted here.
TUpdWiz::~TUpdWiz() {
    // A transfer still running is abandoned and removes its own file; a finished one has left it to us.
    fetch_.reset();
    if (!temporaryFile_.empty())
        ::DeleteFileW(temporaryFile_.c_str());
}

INT_PTR TUpdWiz::ShowFor(HWND owner) {
    const INT_PTR result = ShowModal(owner);
    // A failed OnInit ends the dialog with IDCANCEL, which looks like the user's cancel;
    // initFailed_ tells the two apart and turns the result into -1.
    if (result < 0 || initFailed_)
        return -1;
    return result;
}

uikit::DialogLayout TUpdWiz::Layout() const {
    return {"Assistant de mise à jour",       kDialogStyle, 0, kClientWidth, kClientHeight, kRows,
            uikit::WindowPlacement::kSizeOnly};
}

// Creates the fonts before SetUpControls hands them out, and opens page 0 once the controls are
// filled.
bool TUpdWiz::OnInit() {
    try {
        font_ = CreateSansSerifFont(false);
        headFont_ = uikit::PointFont(L"Verdana", 9, FW_BOLD);
        ::SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        SetUpControls();

        RECT window{};
        ::GetWindowRect(Handle(), &window);
        // The layout fixes the size but no place, so the window is centred on the primary screen:
        // 503 pixels wide on a 1920 screen gives a left edge of (1920 - 503) / 2 = 708.
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        ::SetWindowPos(Handle(), nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                       (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        pageIndex_ = 0;
        EnableButtons(pageIndex_);
        ::SetFocus(Item(kNextButtonId));
    } catch (...) {
        // Exceptions stop here because they must not pass through the window procedure that called
        // us.
        initFailed_ = true;
        End(IDCANCEL);
    }
    // False tells the dialog manager that the focus is already set; true would move it to the
    // first control in Tab order.
    return false;
}

void TUpdWiz::SetUpControls() {
    for (const uikit::DialogRow& row : kRows) {
        // The scroll box is left out because its label gets the font through StyleLabel.
        if (row.id != kScrollBoxId)
            uikit::Control(Item(row.id)).SetFont(row.id == kHeadLabelId ? headFont_.get() : font_.get());
    }
    SetItemText(kHeadLabelId, Wide(model_.HostProductName()));
    SetItemText(kHeadStaticTextId, Wide(model_.HeadText()));
    SetItemText(kBotLabelId, Wide(model_.BottomText()));
    // A shared system icon, so it is not destroyed.
    headPicture_ = ::LoadIconW(nullptr, IDI_INFORMATION);
    uikit::AddHint(Handle(), Item(kHeadImageId), request_.makerAddress);

    ScrollBox1.StyleLabel(font_.get(), [this](int, const std::wstring& linkText) { LinkClick(linkText); });

    // Inside the scroll box, under the page text; shown only while connected, and not set by clicks.
    if (KyrMacOsProgressBar.Create(ScrollBox1.Handle(), kProgressBarId, kProgressBarBounds))
        ::ShowWindow(KyrMacOsProgressBar.Handle(), SW_HIDE);
}

// Also settles the verdict when page 3 is shown. `pageIndex` indexes pageTexts directly and must
// be 0 to 3, as the callers here pass.
void TUpdWiz::SetPageText(int pageIndex) {
    const std::string markup = model_.PageMarkup(pageIndex, request_.pageTexts[static_cast<std::size_t>(pageIndex)]);
    uikit::LinkLabel& label = ScrollBox1.Label();
    label.SetMarkup(Wide(markup));
    ::SetWindowTextW(label.Handle(), PlainText(label.Markup()).c_str());
    // The label's height depends on the new text, so the box is arranged after SetMarkup. The
    // progress bar is a sibling of the label and is then raised above it.
    ScrollBox1.Arrange();
    if (KyrMacOsProgressBar.Handle() != nullptr)
        ::SetWindowPos(KyrMacOsProgressBar.Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    // With no update there is nothing to go on to: Next is disabled, the cancel button reads as
    // close, and the download address is cleared from the state. The model keeps its own converted
    // copy, taken in SetOnline.
    if (pageIndex == 3 && model_.VerdictGiven()) {
        state_.updateAvailable = model_.UpdateAvailable();
        if (!model_.UpdateAvailable()) {
            ::EnableWindow(Item(kNextButtonId), FALSE);
            SetItemText(kCancelButtonId, L"&Fermer");
            state_.lastRead.download.clear();
        }
    }
}

// pageIndex_ is set first because page 1 can lead straight into another call of this method, which
// must have the last word on the page.
void TUpdWiz::EnableButtons(int pageIndex) {
    pageIndex_ = pageIndex;
    SetPageText(pageIndex);
    const HWND prev = Item(kPrevButtonId);
    const HWND next = Item(kNextButtonId);
    switch (pageIndex) {
        case 0:
            ::EnableWindow(prev, FALSE);
            ::EnableWindow(next, TRUE);
            break;
        // Next is disabled while it may hold the focus, so the focus moves to the cancel button,
        // the one left enabled. UpdateWindow paints the page now, as reading a local file follows
        // without a return to the message loop.
        case 1:
            ::ShowWindow(Item(kHeadImageId), SW_HIDE);
            ::EnableWindow(prev, FALSE);
            ::EnableWindow(next, FALSE);
            ::SetFocus(Item(kCancelButtonId));
            ::UpdateWindow(Handle());
            // Must stay the last step: it may call EnableButtons(2) or EnableButtons(3) before
            // returning, and anything set after it would overwrite that page's buttons.
            FetchVersionFile();
            break;
        case 2:
            ::EnableWindow(prev, TRUE);
            ::EnableWindow(next, FALSE);
            ::SetFocus(prev);
            break;
        // Page 3: the focus goes to Next if there is an update, otherwise to the cancel button,
        // since a disabled button cannot take keyboard input.
        default:
            ::EnableWindow(prev, FALSE);
            ::EnableWindow(next, model_.UpdateAvailable() ? TRUE : FALSE);
            ::SetFocus(model_.UpdateAvailable() ? next : Item(kCancelButtonId));
            break;
    }
}

// Returns with the page already changed for a local file or a failed start; otherwise the transfer
// runs on and FetchEvent finishes the work.
void TUpdWiz::FetchVersionFile() {
    // A path of an existing file is read where it is: no request goes out.
    if (IsExistingFile(request_.updateInfoAddress)) {
        UseVersionFile(ReadWholeFile(request_.updateInfoAddress));
        return;
    }
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    // GetTempPath reports a needed length above MAX_PATH when the folder does not fit.
    // GetTempFileName with 0 creates the file at once, so from here on somebody has to delete it.
    if (length == 0 || length > MAX_PATH || ::GetTempFileNameW(folder, L"Kyr", 0, name) == 0) {
        FetchFailed();
        return;
    }
    // Recorded before the transfer starts, so the destructor can remove the file if the wizard
    // closes early.
    temporaryFile_ = name;
    fetch_ = std::make_unique<KyrHttpFetch>(Handle(), kFetchMessage, request_.updateInfoAddress, temporaryFile_);
    if (!fetch_->Started()) {
        fetch_.reset();
        ::DeleteFileW(temporaryFile_.c_str());
        // An empty name means there is nothing left to delete.
        temporaryFile_.clear();
        FetchFailed();
    }
}

void TUpdWiz::FetchEvent(WPARAM event, LPARAM value) {
    // Messages still queued after the fetch was dropped end here.
    if (!fetch_)
        return;
    switch (event) {
        case KyrHttpFetch::kConnected:
            ::ShowWindow(KyrMacOsProgressBar.Handle(), SW_SHOWNA);
            break;
        case KyrHttpFetch::kPacket: {
            const auto received = static_cast<int>(fetch_->Received());
            // The maximum never falls below what has arrived. If Total() is 0 and 1460 bytes are
            // in, maximum and progress are both 1460 and the bar is full.
            KyrMacOsProgressBar.SetMaxPos(std::max(static_cast<int>(fetch_->Total()), received));
            KyrMacOsProgressBar.SetProgress(received);
            break;
        }
        case KyrHttpFetch::kDisconnected:
            ::ShowWindow(KyrMacOsProgressBar.Handle(), SW_HIDE);
            break;
        // Ends the transfer in a fixed order: release the fetch, read the file, delete it, then
        // change the page. `value` is nonzero when the transfer succeeded.
        case KyrHttpFetch::kFinished: {
            // The worker has closed the file before saying so.
            fetch_.reset();
            ::ShowWindow(KyrMacOsProgressBar.Handle(), SW_HIDE);
            std::string bytes;
            if (value != 0)
                bytes = ReadWholeFile(temporaryFile_);
            // The copy of a file from the web has no use once read.
            ::DeleteFileW(temporaryFile_.c_str());
            temporaryFile_.clear();
            if (value != 0)
                UseVersionFile(bytes);
            else
                FetchFailed();
            break;
        }
        default:
            break;
    }
}

// The model must have the values before EnableButtons(3), which takes the page text and the
// verdict from it. The file's values are CP1252 and are converted to UTF-8 for the model, while
// state_ keeps them as read.
void TUpdWiz::UseVersionFile(const std::string& iniText) {
    state_.lastRead = ReadUpdateIni(iniText, request_.hostProductName);
    const UpdateIniValues& read = state_.lastRead;
    model_.SetOnline({encoding::Cp1252ToUtf8(read.version), encoding::Cp1252ToUtf8(read.fullVersion),
                      encoding::Cp1252ToUtf8(read.download)});
    EnableButtons(3);
    ::ShowWindow(Item(kHeadImageId), SW_SHOWNA);
}

// Page 2 leaves the previous button as the way to try again. The header picture, hidden during the
// fetch, comes back.
void TUpdWiz::FetchFailed() {
    EnableButtons(2);
    ::ShowWindow(Item(kHeadImageId), SW_SHOWNA);
}

// Page 0 starts the check. On page 3 the dialog closes with IDOK, which tells the caller that the
// user wants the update.
void TUpdWiz::NextButtonClick() {
    if (pageIndex_ == 0)
        EnableButtons(1);
    else if (pageIndex_ == 3 && model_.UpdateAvailable())
        End(IDOK);
}

void TUpdWiz::PrevButtonClick() {
    if (pageIndex_ == 2)
        EnableButtons(1);
}

void TUpdWiz::LinkClick(const std::wstring& linkText) {
    // The shell would start a program as readily as it opens an address, so link text that
    // IsShellSafeAddress rejects is ignored.
    if (IsShellSafeAddress(platform::Narrow(linkText)))
        ::ShellExecuteW(Handle(), nullptr, linkText.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TUpdWiz::HeadImageClick() {
    ::ShellExecuteW(Handle(), nullptr, request_.makerAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

bool TUpdWiz::OnCommand(int id, int notifyCode, HWND) {
    switch (id) {
        case kNextButtonId:
        // Enter can arrive as IDOK and Esc as IDCANCEL, so both share the path of their buttons.
        case IDOK:
            // Enter presses the default button only when it is enabled.
            if (::IsWindowEnabled(Item(kNextButtonId)))
                NextButtonClick();
            return true;
        case kPrevButtonId:
            if (::IsWindowEnabled(Item(kPrevButtonId)))
                PrevButtonClick();
            return true;
        case kCancelButtonId:
        case IDCANCEL:
            End(IDCANCEL);
            return true;
        case kHeadImageId:
            if (notifyCode == STN_CLICKED)
                HeadImageClick();
            return true;
        default:
            return false;
    }
}

bool TUpdWiz::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case kFetchMessage:
            FetchEvent(wParam, lParam);
            result = 0;
            return true;
        case WM_CLOSE:
            End(IDCANCEL);
            result = 0;
            return true;
        case WM_SETCURSOR:
            // Other controls keep the usual cursor handling. For the picture, the TRUE result
            // below stops Windows from setting the arrow again.
            if (reinterpret_cast<HWND>(wParam) != Item(kHeadImageId))
                return false;
            ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        case WM_CTLCOLORSTATIC: {
            const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
            // The two header texts lie on the panel and need its window colour; other statics keep
            // the dialog's. The system brush returned is not ours to delete.
            if (id != kHeadLabelId && id != kHeadStaticTextId)
                return false;
            const auto dc = reinterpret_cast<HDC>(wParam);
            ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
            result = reinterpret_cast<INT_PTR>(::GetSysColorBrush(COLOR_WINDOW));
            return true;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID == kHeadPanelId) {
                DrawHeadPanel(item);
            } else if (item.CtlID == kHeadImageId) {
                ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(COLOR_WINDOW));
                // The background was filled first because the icon has transparent parts. The item
                // has its own device context, so drawing starts at 0, 0.
                if (headPicture_ != nullptr)
                    ::DrawIconEx(item.hDC, 0, 0, headPicture_, 32, 32, 0, nullptr, DI_NORMAL);
            } else {
                return false;
            }
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

// Works from the outside in: a one pixel frame, then the rectangle shrunk by that pixel, filled
// and given a raised edge. The fill must precede the edge or it would cover it.
void TUpdWiz::DrawHeadPanel(const DRAWITEMSTRUCT& item) const {
    RECT bounds = item.rcItem;
    ::FrameRect(item.hDC, &bounds, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    ::InflateRect(&bounds, -1, -1);
    ::FillRect(item.hDC, &bounds, ::GetSysColorBrush(COLOR_WINDOW));
    ::DrawEdge(item.hDC, &bounds, EDGE_RAISED, BF_RECT);
}

}  // namespace quillon::sharedlib
