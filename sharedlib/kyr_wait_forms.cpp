/*
 * Builds two top-most windows and keeps them painted without a modal loop. Show registers the
 * class, creates the fonts and the window, centres it and forces a first paint before returning,
 * since the caller may pump no messages while it works. Both OnMessage handlers pass painting and
 * destruction to PaintMessage, and both Close methods go through Release, which hides the window
 * at once and posts the message that later destroys it.
 */
#include "sharedlib/kyr_wait_forms.h"

#include <stdexcept>

#include "sharedlib/kyr_fonts.h"
#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::sharedlib {
namespace {

// Posted to a closed window: destroys it from the caller's message loop, outside any of its own handlers.
constexpr UINT kReleaseMessage = WM_APP + 0x4B51;

// The label and bar placed in Show are fitted to this client size: they end at x = 56 + 269 = 325
// and the bar at y = 74 + 19 = 93, so a change here means moving them too.
constexpr int kProgressClientWidth = 342;
constexpr int kProgressClientHeight = 106;
constexpr DWORD kProgressStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kProgressExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST;
constexpr int kDescriptionId = 1;
constexpr int kProgressBarId = 2;

// Takes outer window sizes, not client sizes. On a 1920 x 1080 screen a 200 x 48 box lands at 860,
// 516.
void CentreOnScreen(HWND window, int width, int height) {
    ::SetWindowPos(window, nullptr, (::GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                   (::GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int TextWidth(HFONT font, const std::wstring& text) {
    // Declared before the selection, so the DC is destroyed after it and still exists when the
    // font selection ends.
    const uikit::WindowDC screen(nullptr);
    const uikit::ScopedSelectObject selection(screen.get(), font);
    // Starts at zero, so a failed measurement gives width 0 and the box shrinks to its margin.
    SIZE size{};
    ::GetTextExtentPoint32W(screen.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

void Release(HWND window) {
    // Posting to a null window would put the message in the thread's own queue, where no window
    // receives it.
    if (window == nullptr)
        return;
    ::ShowWindow(window, SW_HIDE);
    ::PostMessageW(window, kReleaseMessage, 0, 0);
}

bool PaintMessage(HWND window, UINT message, LRESULT& result, auto paint) {
    // Claims the background is already erased. The paint callbacks fill the whole client area off
    // screen, so a separate erase would only add flicker.
    if (message == WM_ERASEBKGND) {
        result = 1;
        return true;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT ps{};
        // BeginPaint also validates the update region; without it Windows would keep sending
        // WM_PAINT.
        const HDC dc = ::BeginPaint(window, &ps);
        paint(dc);
        ::EndPaint(window, &ps);
        result = 0;
        return true;
    }
    if (message == kReleaseMessage) {
        ::DestroyWindow(window);
        result = 0;
        return true;
    }
    return false;
}

}  // namespace

bool TWaitForm::Show(HWND owner, const std::wstring& text) {
    RegisterWindowClass(kClassName, 0, nullptr);
    font_ = CreateSansSerifFont(false);
    text_ = text;
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.style = WS_POPUP;
    creation.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    creation.parent = owner;
    creation.x = 0;
    creation.y = 0;
    // A placeholder: the real width depends on the text and is set before the window is shown. The
    // popup style has no border, so the client height serves as the window height.
    creation.width = 1;
    creation.height = kClientHeight;
    if (!Create(creation))
        return false;
    // A text 140 pixels wide gives a box of 200. The window is then shown without taking the focus
    // from the active one.
    CentreOnScreen(Handle(), TextWidth(font_.get(), text_) + kTextMargin, kClientHeight);
    ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    ::UpdateWindow(Handle());
    return true;
}

void TWaitForm::Close() {
    Release(Handle());
}

void TWaitForm::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    uikit::OffscreenCanvas canvas(target, client.right, client.bottom);
    const HDC dc = canvas.dc();
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(dc, &client, BDR_RAISEDINNER, BF_RECT);
    const uikit::ScopedSelectObject selection(dc, font_.get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &client,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    canvas.CopyToTarget();
}

bool TWaitForm::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
    return PaintMessage(Handle(), message, result, [this](HDC dc) { Paint(dc); });
}

bool TProgressWaitForm::Show(HWND owner, const std::wstring& caption, const std::wstring& description, HICON icon) {
    RegisterWindowClass(kClassName, 0, nullptr);
    font_ = CreateSansSerifFont(false);
    barFont_ = CreateSansSerifFont(true);
    // Only the handle is kept and the form never destroys it, so the icon has to stay valid for as
    // long as the window may repaint.
    icon_ = icon;
    // AdjustWindowRectEx grows this client rectangle by the caption and borders, moving left and
    // top below zero, so the outer size has to be taken as differences.
    RECT frame{0, 0, kProgressClientWidth, kProgressClientHeight};
    ::AdjustWindowRectEx(&frame, kProgressStyle, FALSE, kProgressExStyle);
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.title = caption;
    creation.style = kProgressStyle;
    creation.exStyle = kProgressExStyle;
    creation.parent = owner;
    creation.x = 0;
    creation.y = 0;
    creation.width = frame.right - frame.left;
    creation.height = frame.bottom - frame.top;
    if (!Create(creation))
        return false;
    const HWND text = ::CreateWindowExW(
        0, L"STATIC", description.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 56, 11, 269, 57, Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDescriptionId)), nullptr, nullptr);
    // A missing child ends Show with an exception, while a window that cannot be created returns
    // false; callers have to deal with both.
    if (text == nullptr || !KyrProgressBar_.Create(Handle(), kProgressBarId, RECT{56, 74, 56 + 269, 74 + 19}))
        throw std::runtime_error("progress window not built");
    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);

    TKyrProgressBar& bar = KyrProgressBar_;
    bar.SetBackGroundColor(::GetSysColor(COLOR_BTNFACE));
    bar.SetBorderWidth(2);
    bar.SetInternalBorder(TNewDrawEdgeStyle::deRaised);
    // Holds only until the first SetProgress, which replaces the maximum together with start and
    // end.
    bar.SetMaxValue(500);
    bar.SetNoExtBorder(false);
    bar.SetProgressColor(::GetSysColor(COLOR_HIGHLIGHT));
    bar.SetProgressStart(0);
    bar.SetProgressEnd(0);
    bar.SetShowInternalBorder(false);
    bar.SetShowText(false);
    bar.SetSmooth(true);
    bar.SetSmoothLeft(0);
    bar.SetSmoothRight(0);
    bar.SetSmoothWidth(100);
    bar.SetSpaceWidth(2);
    bar.SetStyle(TNewDrawEdgeStyle::deSunken);
    bar.SetTextFormat("%d %%");
    // The form keeps owning this font; barFont_ is declared before KyrProgressBar_, so it is
    // destroyed after the bar.
    bar.SetFont(barFont_.get());
    bar.SetFontColor(RGB(0, 0, 0));

    // The user may not close this window: the caller does, when its work is done.
    ::EnableMenuItem(::GetSystemMenu(Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    CentreOnScreen(Handle(), creation.width, creation.height);
    ::ShowWindow(Handle(), SW_SHOW);
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
}

void TProgressWaitForm::SetProgress(int progressStart, int progressEnd, int maxValue) {
    KyrProgressBar_.SetProgressStart(progressStart);
    KyrProgressBar_.SetProgressEnd(progressEnd);
    KyrProgressBar_.SetMaxValue(maxValue);
}

void TProgressWaitForm::Close() {
    Release(Handle());
}

void TProgressWaitForm::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    uikit::OffscreenCanvas canvas(target, client.right, client.bottom);
    ::FillRect(canvas.dc(), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // The icon spans x 12 to 44, clear of the label and bar, which start at 56. Without one the
    // space stays blank.
    if (icon_ != nullptr)
        ::DrawIconEx(canvas.dc(), 12, 16, icon_, 32, 32, 0, nullptr, DI_NORMAL);
    canvas.CopyToTarget();
}

bool TProgressWaitForm::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    // Windows uses the low four bits of wParam internally, so they are masked off: 0xF063 still
    // matches SC_CLOSE, 0xF060.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        result = 0;
        return true;
    }
    return PaintMessage(Handle(), message, result, [this](HDC dc) { Paint(dc); });
}

}  // namespace quillon::sharedlib
