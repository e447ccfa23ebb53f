/*
 * Runs an update check in one window and shows its outcome. Open creates the controls and then
 * either waits on an introduction page or starts the delay timer. When that fires, StartCheck
 * copies a local manifest or starts a request whose completion returns as a window message. Both
 * ways lead to ReadStoredManifest, which turns the stored bytes into a page, a failure or the end
 * of the program. The main button's caption doubles as state: Show and OnMainButton compare it
 * with the configured texts, so changing a caption changes what a click does.
 */
#include "updater/updater_window.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/fonts.h"
#include "uikit/message_dialog.h"
#include "updater/core/manifest.h"
#include "updater/product.h"

namespace quillon::updater {
namespace {

constexpr int kClientWidth = 479;
constexpr int kClientHeight = 357;
// Client coordinates. FillRect leaves out the bottom edge, so rows 0 to 54 turn white and the
// etched line at 56 stays clear of them.
constexpr RECT kBanner{0, 0, 481, 55};
constexpr RECT kWindowIcon{8, 3, 8 + 57, 3 + 57};
constexpr RECT kEarthIcon{0, 323, 33, 323 + 33};
constexpr UINT_PTR kCheckTimer = 1;
constexpr UINT_PTR kFlashTimer = 2;
constexpr UINT kFlashMilliseconds = 500;
// Messages from WM_APP up are left to the application, so this number cannot clash with one that
// Windows sends.
constexpr UINT kRequestDone = WM_APP + 1;
// Differs in role from the configured captions: OnMainButton treats a caption that is neither
// "next" nor "cancel" as a request to end.
constexpr char kFailedCaption[] = "&OK";

void Hide(HWND window) {
    ::ShowWindow(window, SW_HIDE);
}

// Draws a globe inside the given square, 4 pixels in from its sides. For kEarthIcon the ball spans
// 4 to 29 across and 327 to 352 down, so its middle is (16, 339) and the three parallels lie at
// 333, 339 and 345.
void DrawEarth(HDC dc, const RECT& place) {
    const platform::BrushHandle sea(::CreateSolidBrush(RGB(40, 110, 200)));
    const platform::PenHandle rim(::CreatePen(PS_SOLID, 1, RGB(20, 60, 130)));
    const platform::PenHandle lines(::CreatePen(PS_SOLID, 1, RGB(190, 220, 255)));
    const RECT ball{place.left + 4, place.top + 4, place.right - 4, place.bottom - 4};
    // The first objects taken out of the DC are remembered here and put back at the end, because
    // GDI does not delete a pen or brush that is still selected and the handles above go when the
    // function returns.
    const HGDIOBJ oldBrush = ::SelectObject(dc, sea.get());
    const HGDIOBJ oldPen = ::SelectObject(dc, rim.get());
    ::Ellipse(dc, ball.left, ball.top, ball.right, ball.bottom);
    ::SelectObject(dc, lines.get());
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    const int middleX = (ball.left + ball.right) / 2;
    const int middleY = (ball.top + ball.bottom) / 2;
    ::Ellipse(dc, middleX - 5, ball.top + 1, middleX + 5, ball.bottom - 1);
    ::MoveToEx(dc, ball.left + 1, middleY, nullptr);
    ::LineTo(dc, ball.right - 1, middleY);
    ::MoveToEx(dc, ball.left + 3, middleY - 6, nullptr);
    ::LineTo(dc, ball.right - 3, middleY - 6);
    ::MoveToEx(dc, ball.left + 3, middleY + 6, nullptr);
    ::LineTo(dc, ball.right - 3, middleY + 6);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
}

}  // namespace

// Settings and environment are kept as references, so the caller must keep both alive as long as
// this window.
UpdaterWindow::UpdaterWindow(const UpdateSettings& settings, const UpdaterEnvironment& environment)
    : settings_(settings),
      environment_(environment),
      contentFile_(environment.tempFolder / L"AU-Content.ini"),
      headerFile_(environment.tempFolder / L"AU-Header.aep") {}

bool UpdaterWindow::Open() {
    RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                        ::LoadIconW(nullptr, IDI_APPLICATION));
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    // AdjustWindowRectEx grows the wanted client area to the outer frame, and left and top usually
    // turn negative. With 3 pixels of frame on both sides, left is -3 and right 482, hence a width
    // of 485 rather than 482.
    RECT frame{0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = platform::Widen(settings_.messages.title);
    creation.style = style;
    creation.width = width;
    creation.height = height;
    creation.x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    creation.y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    if (!Create(creation))
        return false;
    // Must come before Show, which reads this caption to choose between the introduction page and
    // an immediate search. A silent run skips the introduction, since nobody would press the
    // button.
    if (settings_.showIntroduction && !settings_.silent)
        SetMainCaption(settings_.messages.nextButton);
    Show();
    return true;
}

HWND UpdaterWindow::CreateChild(const wchar_t* className,
                                int id,
                                const wchar_t* text,
                                DWORD style,
                                int x,
                                int y,
                                int width,
                                int height) {
    // For a child window the menu argument carries the control id, which later comes back in
    // OnCommand. The font is passed by handle and not copied, so font_ has to be created first and
    // stay alive while the controls use it.
    const HWND child =
        ::CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, Handle(),
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), uikit::KitInstance(), nullptr);
    ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return child;
}

bool UpdaterWindow::OnCreate() {
    font_ = uikit::PointFont(L"Tahoma", 8);
    headingFont_ = uikit::PointFont(L"Arial", 14, FW_BOLD);

    uikit::LinkLabelColours banner;
    banner.background = RGB(255, 255, 255);
    if (!heading_.Create(Handle(), kHeadingId, RECT{72, 24, 72 + 401, 24 + 22}))
        return false;
    heading_.SetFont(headingFont_.get());
    heading_.SetColours(banner);
    heading_.SetAutoHeight(true);

    CreateChild(L"STATIC", -1, L"", SS_ETCHEDHORZ, -8, 56, 489, 2);
    if (!page_.Create(Handle(), kPageTextId, RECT{8, 64, 8 + 465, 64 + 249}))
        return false;
    page_.SetFont(font_.get());
    downloadButton_ = CreateChild(L"BUTTON", kDownloadButtonId, L"", BS_DEFPUSHBUTTON | WS_TABSTOP, 120, 280, 241, 25);
    CreateChild(L"STATIC", -1, L"", SS_ETCHEDHORZ, 0, 320, 480, 2);
    if (!productLink_.Create(Handle(), kProductLinkId, RECT{40, 336, 40 + 110, 336 + 16}))
        return false;
    productLink_.SetFont(font_.get());
    productLink_.SetMarkup(L"<b><link>Upstride 2.02</link></b>");
    ::SetWindowTextW(productLink_.Handle(), L"Upstride 2.02");
    // The handler captures this, which works because the label is a member and goes away together
    // with the window object.
    productLink_.SetOnLinkClick([this](int, const std::wstring&) { environment_.openAddress(Handle(), kProductPage); });
    mainButton_ = CreateChild(L"BUTTON", kMainButtonId, L"", BS_PUSHBUTTON | WS_TABSTOP, 352, 328, 121, 25);
    // Tab goes from the main button to the download button; both stay above the page text they overlap.
    ::SetWindowPos(downloadButton_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetWindowPos(mainButton_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
}

// Brings the window into its first state. The download button was created visible, so it is hidden
// until a manifest offers a newer version. A silent run appears minimised and without taking the
// activation.
void UpdaterWindow::Show() {
    Hide(downloadButton_);
    heading_.SetMarkup(platform::Widen(settings_.messages.header));
    ::SetWindowTextW(heading_.Handle(), platform::Widen(settings_.messages.header).c_str());
    if (uikit::WindowText(mainButton_) == platform::Widen(settings_.messages.nextButton))
        SetPage(settings_.messages.startUpdate);
    else
        StartSearching();
    ::ShowWindow(Handle(), settings_.silent ? SW_SHOWMINNOACTIVE : SW_SHOWNORMAL);
    ::SetFocus(mainButton_);
}

void UpdaterWindow::SetPage(const std::string& markup) {
    const std::wstring text = platform::Widen(markup);
    page_.SetMarkup(text);
    // The label draws the markup; its window text keeps the same for whoever reads the window.
    ::SetWindowTextW(page_.Handle(), text.c_str());
}

void UpdaterWindow::SetMainCaption(const std::string& caption) {
    ::SetWindowTextW(mainButton_, platform::Widen(caption).c_str());
}

// Switches to the searching state and arms the timer that leads to StartCheck. A negative delay
// counts as 0, because the cast to UINT would otherwise turn -1 into a wait of weeks.
void UpdaterWindow::StartSearching() {
    SetPage(settings_.messages.search);
    SetMainCaption(settings_.messages.cancelButton);
    ::SetTimer(Handle(), kCheckTimer, static_cast<UINT>(std::max(settings_.delayMilliseconds, 0)), nullptr);
}

// SetTimer keeps firing until it is killed, so the timer goes first; otherwise the check would
// start again at the next tick. A missing local file ends the program here, with a message unless
// the run is silent.
void UpdaterWindow::StartCheck() {
    ::KillTimer(Handle(), kCheckTimer);
    if (settings_.local) {
        if (!settings_.localMessage.empty())
            uikit::ShowMessage(Handle(), ui::MessageKind::Warning, settings_.localMessage, ui::MessageButtons::Ok);
        if (!platform::FileExists(platform::Widen(settings_.localPath))) {
            if (!settings_.silent)
                uikit::ShowMessage(Handle(), ui::MessageKind::Error, StopMessage(kLocalFileMissing),
                                   ui::MessageButtons::Ok);
            End();
            return;
        }
    }
    // The flag keeps the wait cursor through WM_SETCURSOR, which arrives when the mouse moves; the
    // direct SetCursor call changes the cursor at once.
    busy_ = true;
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    std::error_code ignored;
    // Results of an earlier run must not be taken for the new one. Removal errors are ignored
    // here, but the local copy below refuses to overwrite, so a leftover that could not be removed
    // ends in Fail instead of being read.
    std::filesystem::remove(contentFile_, ignored);
    std::filesystem::remove(headerFile_, ignored);
    if (!settings_.local) {
        // The method returns while the request is still running. busy_ stays true until
        // OnRequestDone or Fail clears it.
        request_.Start(platform::Widen(settings_.url), contentFile_, headerFile_, Handle(), kRequestDone);
        return;
    }
    busy_ = false;
    const bool copied = ::CopyFileW(platform::Widen(settings_.localPath).c_str(), contentFile_.c_str(), TRUE) != FALSE;
    if (!copied)
        Fail();
    else
        ShowStoredManifest();
}

void UpdaterWindow::OnRequestDone() {
    busy_ = false;
    if (request_.Outcome() != RequestOutcome::Stored) {
        Fail();
        return;
    }
    request_.Abort();
    ShowStoredManifest();
}

void UpdaterWindow::ShowStoredManifest() {
    // A manifest from a local file brings the window back and flashes it just as one from the server does.
    if (!ReadStoredManifest())
        return;
    // A silent run gets this far just for a newer version, because ReadStoredManifest ends it when
    // there is no update. The minimised window is then restored, and the flash timer runs until
    // the first WM_PAINT.
    if (settings_.silent)
        ::ShowWindow(Handle(), SW_RESTORE);
    ::SetTimer(Handle(), kFlashTimer, kFlashMilliseconds, nullptr);
}

// Returns true when a result page is on show. False means that Fail or End has already dealt with
// the outcome and the window may be gone, so the caller must not touch it.
bool UpdaterWindow::ReadStoredManifest() {
    // The search is over, so closing no longer asks for confirmation. The captions are set before
    // the file is read; if reading fails, Fail replaces the main one.
    closeNeedsConfirmation_ = false;
    ::SetWindowTextW(downloadButton_, platform::Widen(settings_.messages.downloadButton).c_str());
    SetMainCaption(settings_.messages.closeButton);
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(contentFile_);
    } catch (const std::exception&) {
        Fail();
        return false;
    }
    // Content that does not pass this test is treated as a failed check and does not reach the
    // parser.
    if (!LooksLikeManifest(bytes)) {
        Fail();
        return false;
    }
    const ManifestResult result = ReadManifest(ProfileFile::Parse(bytes), settings_);
    switch (result.verdict) {
        case ManifestVerdict::Failed:
            Fail();
            return false;
        case ManifestVerdict::Stop:
            if (!settings_.silent)
                uikit::ShowMessage(Handle(), ui::MessageKind::Error, result.text, ui::MessageButtons::Ok);
            End();
            return false;
        case ManifestVerdict::NoUpdate:
            Hide(downloadButton_);
            SetPage(result.text);
            if (settings_.silent) {
                End();
                return false;
            }
            return true;
        case ManifestVerdict::NewerVersion:
            // Kept for OnDownload, which runs later, when the button is clicked.
            downloadAddress_ = result.downloadAddress;
            SetPage(result.text);
            ::ShowWindow(downloadButton_, result.showDownloadButton ? SW_SHOW : SW_HIDE);
            return true;
    }
    return false;
}

// Common end of a check that gave no usable manifest. The request is aborted and the page shows
// the error; the window then waits for the user, except in a silent run, where it closes. End
// comes last because it destroys the window.
void UpdaterWindow::Fail() {
    busy_ = false;
    request_.Abort();
    SetPage(settings_.messages.error);
    closeNeedsConfirmation_ = false;
    SetMainCaption(kFailedCaption);
    if (settings_.silent)
        End();
}

bool UpdaterWindow::ConfirmAbort() {
    return uikit::ShowMessage(Handle(), ui::MessageKind::Warning, settings_.messages.abort,
                              ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

// The caption decides: "next" starts the search, "cancel" asks first, and the close and failure
// captions end the program.
void UpdaterWindow::OnMainButton() {
    const std::wstring caption = uikit::WindowText(mainButton_);
    if (caption == platform::Widen(settings_.messages.nextButton)) {
        StartSearching();
    } else if (caption == platform::Widen(settings_.messages.cancelButton)) {
        if (ConfirmAbort())
            End();
    } else {
        End();
    }
}

void UpdaterWindow::OnDownload() {
    // The manifest comes from the network: an address that is not a web page is never handed to the shell.
    if (IsWebAddress(downloadAddress_))
        environment_.openAddress(Handle(), platform::Widen(downloadAddress_));
    End();
}

// The question appears while no result or failure has been shown yet and the settings ask for it.
// Declining returns true without calling End, so the window stays open.
bool UpdaterWindow::OnClose() {
    if (closeNeedsConfirmation_ && settings_.showAbortMessage != 0 && !ConfirmAbort())
        return true;
    End();
    return true;
}

void UpdaterWindow::End() {
    // Destroying the window leads to OnDestroy, and several paths can ask for the end, so the flag
    // is set before Destroy to make a second call harmless. Members are still used afterwards,
    // which means the object must outlive its window.
    if (ended_)
        return;
    ended_ = true;
    // The window goes first: a request stuck in the network must not keep it on the screen.
    Destroy();
    request_.Abort();
}

void UpdaterWindow::OnDestroy() {
    ::KillTimer(Handle(), kCheckTimer);
    ::KillTimer(Handle(), kFlashTimer);
    ended_ = true;
    ::PostQuitMessage(0);
}

bool UpdaterWindow::OnCommand(int id, int notifyCode, HWND) {
    if (notifyCode != BN_CLICKED)
        return false;
    // Enter comes as IDOK: it presses the download button when that button is there, and nothing otherwise.
    if (id == kMainButtonId)
        OnMainButton();
    else if (id == kDownloadButtonId || (id == IDOK && ::IsWindowVisible(downloadButton_)))
        OnDownload();
    else if (id != IDOK)
        return false;
    return true;
}

void UpdaterWindow::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(Handle(), &paint);
    ::FillRect(dc, &kBanner, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (!settings_.maskWindowIcon) {
        // Drawn at 48 pixels from the top left corner of kWindowIcon, the icon covers rows 3 to 50
        // and so stays inside the banner.
        constexpr int kIconSize = 48;
        ::DrawIconEx(dc, kWindowIcon.left, kWindowIcon.top, ::LoadIconW(nullptr, IDI_APPLICATION), kIconSize, kIconSize,
                     0, nullptr, DI_NORMAL);
    }
    if (!settings_.maskEarthIcon)
        DrawEarth(dc, kEarthIcon);
    ::EndPaint(Handle(), &paint);
}

bool UpdaterWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_PAINT:
            // Once the user looks at the window again, the taskbar button has done its job.
            ::KillTimer(Handle(), kFlashTimer);
            Paint();
            result = 0;
            return true;
        case WM_TIMER:
            if (wParam == kCheckTimer) {
                StartCheck();
            } else if (wParam == kFlashTimer) {
                // Flashes the taskbar button once per tick; the repetition comes from the timer.
                FLASHWINFO flash{sizeof flash, Handle(), FLASHW_TRAY, 1, 0};
                ::FlashWindowEx(&flash);
            }
            result = 0;
            return true;
        case kRequestDone:
            OnRequestDone();
            result = 0;
            return true;
        case WM_SETCURSOR:
            if (!busy_)
                return false;
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            result = TRUE;
            return true;
        // The dialog manager asks this when Enter is pressed. While the download button is hidden
        // the answer is 0, Enter arrives as IDOK, and OnCommand swallows it.
        case DM_GETDEFID:
            result = ::IsWindowVisible(downloadButton_) ? MAKELRESULT(kDownloadButtonId, DC_HASDEFID) : 0;
            return true;
        default:
            return Window::OnMessage(message, wParam, lParam, result);
    }
}

}  // namespace quillon::updater
