/*
 * Shows a report in a resizable window with its own modal message loop. ShowModal measures the
 * screen, creates the fonts, the window and then the controls, disables the owner and pumps
 * messages until the window is destroyed. WindowProc finds the ReportWindow object through the
 * window's user data and passes messages to HandleMessage, which lays the controls out again on
 * resizing, copies the text or destroys the window. The object has to outlive its window, since
 * both the messages and the control fonts depend on it.
 */
#include "errorreport/report_window.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/errorreport/report_text.h"
#include "errorreport/clipboard_text.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

constexpr char kCaption[] = "Quillon - Erreur";
constexpr char kExplanationContinue[] =
    "Une erreur inattendue s'est produite et l'opération en cours a été abandonnée. Le programme continue de "
    "fonctionner, mais il est prudent d'enregistrer votre travail. Le rapport ci-dessous aide à trouver la cause : "
    "le bouton « Copier le rapport » le place dans le presse-papiers.";
constexpr char kExplanationEnd[] =
    "Une erreur grave s'est produite et le programme doit se fermer ; les modifications non enregistrées seront "
    "perdues. Le rapport ci-dessous aide à trouver la cause : le bouton « Copier le rapport » le place dans le "
    "presse-papiers.";
constexpr char kCopyCaption[] = "&Copier le rapport";
constexpr char kCloseCaption[] = "&Fermer";
constexpr char kReportFontFace[] = "Courier New";

// Layout in pixels at 96 dots per inch.
constexpr int kMargin = 11;
constexpr int kGap = 7;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 25;
constexpr int kMessageMaximumLines = 4;
constexpr SIZE kInitialSize = {680, 520};
constexpr SIZE kMinimumSize = {440, 320};

// A null window gives the DC of the whole screen, which ShowModal uses to read the resolution.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : window_(window), dc_(::GetDC(window)) {}
    ~ScopedWindowDc() { ::ReleaseDC(window_, dc_); }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

class ReportWindow {
public:
    ReportWindow(HWND owner, const Report& report, AfterReport after)
        : owner_(owner),
          reportText_(platform::Widen(FormatReport(report))),
          message_(platform::Widen(report.message)),
          after_(after) {}

    void ShowModal();

private:
    static void RegisterWindowClass();
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void CreateFonts();
    void CreateControls();
    HWND AddControl(const wchar_t* className, const std::wstring& text, DWORD style, int id, HFONT font);
    void Layout();
    // At 144 dots per inch a button 130 wide becomes 130 * 144 / 96 = 195 pixels. MulDiv rounds to
    // the nearest pixel.
    int Scale(int pixels) const { return ::MulDiv(pixels, dpi_, 96); }
    int TextHeight(HWND control, HFONT font, int width) const;

    HWND owner_;
    std::wstring reportText_;
    std::wstring message_;
    AfterReport after_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    // The controls use these fonts without owning them, so they may be deleted only after the
    // window is gone; ShowModal destroys it before the members go.
    platform::FontHandle textFont_;
    platform::FontHandle boldFont_;
    platform::FontHandle reportFont_;
    HWND icon_ = nullptr;
    HWND explanation_ = nullptr;
    HWND messageLabel_ = nullptr;
    HWND reportEdit_ = nullptr;
    HWND copyButton_ = nullptr;
    HWND closeButton_ = nullptr;
};

void ReportWindow::RegisterWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &ReportWindow::WindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = ::LoadIconW(nullptr, IDI_ERROR);
    // A class background can be a system colour index plus one in place of a brush; the one keeps
    // index 0 from looking like no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kReportWindowClass;
    ::RegisterClassExW(&windowClass);  // fails harmlessly when already registered
}

void ReportWindow::ShowModal() {
    RegisterWindowClass();
    {
        ScopedWindowDc screen(nullptr);
        // Read before anything is scaled: the window size, the minimum size asked for during
        // creation and the layout all use it.
        dpi_ = ::GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    CreateFonts();

    RECT area{};
    if (owner_) {
        ::GetWindowRect(owner_, &area);
    } else {
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    }
    const int width = Scale(kInitialSize.cx);
    const int height = Scale(kInitialSize.cy);
    // Centres the window on the owner, or on the work area without one: 680 pixels in an area from
    // 0 to 1920 start at 620. A window larger than its area would start at a negative position and
    // is moved to 0.
    const int left = std::max(0L, area.left + (area.right - area.left - width) / 2);
    const int top = std::max(0L, area.top + (area.bottom - area.top - height) / 2);
    window_ =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, kReportWindowClass, platform::Widen(kCaption).c_str(),
                          WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                          left, top, width, height, owner_, nullptr, ::GetModuleHandleW(nullptr), this);
    // The owner is not yet disabled here, so leaving early locks nothing.
    if (!window_)
        return;
    CreateControls();
    Layout();

    // An owner that was already disabled, perhaps by another modal window, must stay so
    // afterwards; only one disabled here is enabled again.
    const bool ownerWasEnabled = owner_ && ::IsWindowEnabled(owner_);
    if (ownerWasEnabled)
        ::EnableWindow(owner_, FALSE);
    ::ShowWindow(window_, SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetFocus(closeButton_);

    MSG message;
    // The close button and WM_CLOSE destroy the window during dispatch, and this test then ends
    // the loop before it waits for another message.
    while (::IsWindow(window_)) {
        const BOOL result = ::GetMessageW(&message, nullptr, 0, 0);
        // WM_QUIT was meant for the program's main loop. It is posted again with its exit code,
        // because this loop has taken it off the queue.
        if (result == 0) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (result == -1)
            break;
        // Gives an ordinary window the keyboard handling of a dialog, such as Tab moving between
        // the controls. A message it handles must not be dispatched a second time.
        if (!::IsDialogMessageW(window_, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // The owner comes back before the window goes, so that activation returns to it.
    if (ownerWasEnabled)
        ::EnableWindow(owner_, TRUE);
    // Still true when the loop ended through WM_QUIT or a GetMessageW error rather than by
    // closing.
    if (::IsWindow(window_))
        ::DestroyWindow(window_);
}

void ReportWindow::CreateFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW font = metrics.lfMessageFont;
    textFont_.reset(::CreateFontIndirectW(&font));
    font.lfWeight = FW_BOLD;
    boldFont_.reset(::CreateFontIndirectW(&font));
    LOGFONTW fixed{};
    // Takes the message font's height so that the report text matches the labels in size.
    fixed.lfHeight = metrics.lfMessageFont.lfHeight;
    fixed.lfWeight = FW_NORMAL;
    fixed.lfCharSet = DEFAULT_CHARSET;
    fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    const std::wstring face = platform::Widen(kReportFontFace);
    // copy writes no terminator; the structure was zeroed and at most LF_FACESIZE - 1 characters
    // are copied, so the last one stays null.
    face.copy(fixed.lfFaceName, LF_FACESIZE - 1);
    reportFont_.reset(::CreateFontIndirectW(&fixed));
}

// Controls start with no size or position, which Layout gives them. For a child window the menu
// argument carries the control's id, which comes back in WM_COMMAND.
HWND ReportWindow::AddControl(const wchar_t* className, const std::wstring& text, DWORD style, int id, HFONT font) {
    HWND control =
        ::CreateWindowExW(0, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window_,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void ReportWindow::CreateControls() {
    icon_ = AddControl(L"STATIC", L"", SS_ICON, -1, nullptr);
    ::SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIconW(nullptr, IDI_ERROR)), 0);
    const char* explanation = after_ == AfterReport::Continue ? kExplanationContinue : kExplanationEnd;
    explanation_ = AddControl(L"STATIC", platform::Widen(explanation), SS_LEFT | SS_NOPREFIX, kExplanationControl,
                              textFont_.get());
    // The message is the program's own text: an ampersand in it is a character, not a mnemonic.
    messageLabel_ =
        AddControl(L"STATIC", message_, SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kMessageControl, boldFont_.get());
    reportEdit_ = AddControl(
        L"EDIT", reportText_,
        WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
        kReportTextControl, reportFont_.get());
    copyButton_ = AddControl(L"BUTTON", platform::Widen(kCopyCaption), BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP,
                             kCopyButton, textFont_.get());
    closeButton_ = AddControl(L"BUTTON", platform::Widen(kCloseCaption), BS_DEFPUSHBUTTON | WS_TABSTOP, kCloseButton,
                              textFont_.get());
}

// Measures the control's current text wrapped at `width`, with the font selected by hand because a
// fresh DC does not carry the control's font.
int ReportWindow::TextHeight(HWND control, HFONT font, int width) const {
    const int length = ::GetWindowTextLengthW(control);
    // GetWindowTextW writes a terminating null as well, hence the extra character.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    ::GetWindowTextW(control, text.data(), length + 1);
    ScopedWindowDc dc(control);
    HGDIOBJ previous = ::SelectObject(dc.get(), font);
    RECT bounds{0, 0, width, 0};
    ::DrawTextW(dc.get(), text.c_str(), length, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    ::SelectObject(dc.get(), previous);
    // Empty text measures as zero high; the font's height keeps room for one line.
    return std::max<int>(bounds.bottom, metrics.tmHeight);
}

// Works downwards through explanation and message and upwards from the buttons, and gives the
// report text the space left between. The moves do not repaint; the single invalidation at the end
// draws the new arrangement once.
void ReportWindow::Layout() {
    RECT client{};
    ::GetClientRect(window_, &client);
    const int margin = Scale(kMargin);
    const int gap = Scale(kGap);
    const int iconSize = Scale(kIconSize);
    const int textLeft = margin + iconSize + margin;
    // Clamped because a very narrow client area would give a negative width.
    const int textWidth = std::max(0, static_cast<int>(client.right) - textLeft - margin);

    ::MoveWindow(icon_, margin, margin, iconSize, iconSize, FALSE);
    const int explanationHeight = TextHeight(explanation_, textFont_.get(), textWidth);
    ::MoveWindow(explanation_, textLeft, margin, textWidth, explanationHeight, FALSE);

    int top = margin + std::max(iconSize, explanationHeight) + gap;
    // At a width of 1 << 20 pixels the message is not wrapped, so without line breaks of its own
    // it measures one line. With 16-pixel lines, a message wrapping to 7 lines (112) is held to 4
    // * 16 = 64 pixels, and the label's SS_ENDELLIPSIS style covers text that does not fit.
    const int lineHeight = TextHeight(messageLabel_, boldFont_.get(), 1 << 20);
    const int messageHeight =
        std::min(TextHeight(messageLabel_, boldFont_.get(), textWidth), lineHeight * kMessageMaximumLines);
    ::MoveWindow(messageLabel_, textLeft, top, textWidth, messageHeight, FALSE);
    top += messageHeight + gap;

    const int buttonWidth = Scale(kButtonWidth);
    const int buttonHeight = Scale(kButtonHeight);
    // At 96 dots per inch a client area 500 high puts the buttons at 500 - 11 - 25 = 464, and the
    // report text ends a gap of 7 above, at 457.
    const int buttonTop = static_cast<int>(client.bottom) - margin - buttonHeight;
    ::MoveWindow(reportEdit_, margin, top, std::max(0, static_cast<int>(client.right) - 2 * margin),
                 std::max(0, buttonTop - gap - top), FALSE);
    ::MoveWindow(closeButton_, client.right - margin - buttonWidth, buttonTop, buttonWidth, buttonHeight, FALSE);
    ::MoveWindow(copyButton_, client.right - margin - 2 * buttonWidth - gap, buttonTop, buttonWidth, buttonHeight,
                 FALSE);
    ::InvalidateRect(window_, nullptr, TRUE);
}

LRESULT CALLBACK ReportWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // CreateWindowExW passes on the `this` pointer given as its last argument. window_ is set here
    // because HandleMessage already needs it for messages sent before CreateWindowExW returns.
    if (message == WM_NCCREATE) {
        auto* self = static_cast<ReportWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ReportWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Some messages, such as the first WM_GETMINMAXINFO, come before WM_NCCREATE, when no object
    // is attached yet.
    if (!self)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(message, wParam, lParam);
}

LRESULT ReportWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            // Creating the window can send WM_SIZE before CreateControls has run; ShowModal calls
            // Layout itself once the controls exist.
            if (explanation_)
                Layout();
            return 0;
        case WM_GETMINMAXINFO: {
            auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
            // Limits dragging to a size where the controls keep usable room, scaled like the rest
            // of the layout.
            limits->ptMinTrackSize = {Scale(kMinimumSize.cx), Scale(kMinimumSize.cy)};
            return 0;
        }
        case WM_CTLCOLORSTATIC:
            // A read-only edit is drawn like a label by default; the report reads better on the window colour.
            if (reinterpret_cast<HWND>(lParam) == reportEdit_) {
                auto dc = reinterpret_cast<HDC>(wParam);
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
                ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
                // The returned brush fills the area behind the text, so it has to match the
                // background colour set above. It belongs to the system and is not to be deleted.
                return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
            }
            break;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCopyButton:
                    CopyTextToClipboard(window_, reportText_);
                    return 0;
                // IsDialogMessageW sends IDOK for Enter when the window names no default button,
                // as this plain window does not, so it closes the report too.
                case IDOK:
                case kCloseButton:
                    ::DestroyWindow(window_);
                    return 0;
                default:
                    break;
            }
            break;
        case WM_CLOSE:
            ::DestroyWindow(window_);
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace

// The call is modal, so this local object lasts as long as the window that points to it.
void ShowReportWindow(HWND owner, const Report& report, AfterReport after) {
    ReportWindow window(owner, report, after);
    window.ShowModal();
}

}  // namespace quillon::errorreport
