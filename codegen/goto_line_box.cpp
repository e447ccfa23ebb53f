/*
 * Implements a small popup that imitates an edit field inside a menu. Create stores the owner and
 * caption, OnCreate builds and measures the label and field, and Open then shows the window with
 * the remembered text. Enter reads the field, hides the popup and calls onAccept; Escape, loss of
 * focus and deactivation only hide it. What is typed reaches text_ only through SetText, so the
 * receiver of onAccept decides what the next opening shows.
 */
#include "codegen/goto_line_box.h"

#include <algorithm>

namespace quillon::codegen {
namespace {

constexpr int kFieldWidth = 80;
constexpr int kPadding = 3;

// The font of the menus, so that the field reads as the menu item it stands for.
platform::FontHandle MenuFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
        return {};
    return platform::FontHandle(::CreateFontIndirectW(&metrics.lfMenuFont));
}

// Measures the caption without its ampersands, because the static control draws them as an
// underline under the next letter and not as characters. If no device context is available the
// size stays 0 by 0.
SIZE TextSize(HWND window, HFONT font, std::wstring text) {
    text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
    SIZE size{};
    if (HDC dc = ::GetDC(window)) {
        // The previous font is selected back before the release, so the caller's font is not left
        // in a context that is given up.
        const HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(DEFAULT_GUI_FONT));
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, old);
        ::ReleaseDC(window, dc);
    }
    return size;
}

}  // namespace

bool GotoLineBox::Create(HWND owner, const std::wstring& caption) {
    // Both members are set before Window::Create because OnCreate reads the caption for the label.
    owner_ = owner;
    caption_ = caption;
    RegisterWindowClass(kClassName, 0, reinterpret_cast<HBRUSH>(COLOR_MENU + 1));
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.style = WS_POPUP | WS_BORDER;
    creation.exStyle = WS_EX_TOOLWINDOW;
    creation.x = 0;
    creation.y = 0;
    // A provisional size: OnCreate replaces it once the caption has been measured.
    creation.width = 10;
    creation.height = 10;
    creation.parent = owner;
    return Window::Create(creation);
}

bool GotoLineBox::OnCreate() {
    // Kept in a member because WM_SETFONT does not hand over ownership: the font must live as long
    // as the two controls use it.
    font_ = MenuFont();
    const auto instance = ::GetModuleHandleW(nullptr);
    label_ = ::CreateWindowExW(0, L"STATIC", caption_.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, 0, 0,
                               0, 0, Handle(), nullptr, instance, nullptr);
    field_ =
        ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, 0, 0,
                          0, Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId)), instance, nullptr);
    if (label_ == nullptr || field_ == nullptr)
        return false;
    const HFONT font = font_ ? font_.get() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    ::SendMessageW(label_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(field_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    const SIZE text = TextSize(Handle(), font, caption_);
    // For a caption 100 wide and 15 high, the height is 15 + 6 + 4 = 25 and the label is 106 wide.
    // With one-pixel borders the window becomes 6 + 106 + 80 + 2 = 194 by 27, the borders being
    // added because SetWindowPos takes the outer size.
    const int height = text.cy + 2 * kPadding + 4;
    const int labelWidth = text.cx + 2 * kPadding;
    ::MoveWindow(label_, kPadding, 0, labelWidth, height, FALSE);
    ::MoveWindow(field_, kPadding + labelWidth, 1, kFieldWidth, height - 2, FALSE);
    const int width = 2 * kPadding + labelWidth + kFieldWidth + 2 * ::GetSystemMetrics(SM_CXBORDER);
    ::SetWindowPos(Handle(), nullptr, 0, 0, width, height + 2 * ::GetSystemMetrics(SM_CYBORDER),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void GotoLineBox::Open(POINT screenTopLeft) {
    ::SetWindowTextW(field_, text_.c_str());
    ::SendMessageW(field_, EM_SETSEL, 0, -1);
    ::SetWindowPos(Handle(), HWND_TOP, screenTopLeft.x, screenTopLeft.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetFocus(field_);
}

void GotoLineBox::Close() {
    // Hiding the window takes focus and activation away, which comes back here through OnCommand
    // and OnMessage; closing_ turns those nested calls into no-ops.
    if (!IsOpen() || closing_)
        return;
    closing_ = true;
    // Gives the activation back only when it still has it: a window the user turned to keeps it.
    const bool active = ::GetActiveWindow() == Handle();
    ::ShowWindow(Handle(), SW_HIDE);
    if (active && owner_ != nullptr)
        ::SetActiveWindow(owner_);
    closing_ = false;
}

bool GotoLineBox::IsOpen() const {
    return Handle() != nullptr && ::IsWindowVisible(Handle());
}

void GotoLineBox::SetText(std::wstring text) {
    // While hidden, only the member changes, and Open copies it into the field. While open, the
    // field is updated as well, replacing what the user has typed.
    text_ = std::move(text);
    if (IsOpen())
        ::SetWindowTextW(field_, text_.c_str());
}

void GotoLineBox::Confirm() {
    // Copied before closing, so the callback gets the typed text even if it calls SetText.
    const std::wstring typed = uikit::WindowText(field_);
    // Closed first, as a menu closes before its command runs: the answer may be a message box.
    Close();
    if (onAccept)
        onAccept(typed);
}

bool GotoLineBox::PreTranslateMessage(const MSG& message) {
    // Only key presses in the field itself are taken; everything else goes on to the message
    // loop's normal handling.
    if (!IsOpen() || message.hwnd != field_ || message.message != WM_KEYDOWN)
        return false;
    if (message.wParam == VK_RETURN) {
        Confirm();
        // Taking the key also keeps it from being translated into a character for the edit
        // control.
        return true;
    }
    if (message.wParam == VK_ESCAPE) {
        Close();
        return true;
    }
    return false;
}

bool GotoLineBox::OnCommand(int id, int notifyCode, HWND) {
    // Like a menu, it goes away when the user turns to something else.
    if (id == kFieldId && notifyCode == EN_KILLFOCUS)
        Close();
    return id == kFieldId;
}

bool GotoLineBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Covers the whole window losing activation, where EN_KILLFOCUS covers the field alone;
    // whichever comes second finds the window closed or closing.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
        Close();
        result = 0;
        return true;
    }
    return Window::OnMessage(message, wParam, lParam, result);
}

}  // namespace quillon::codegen
