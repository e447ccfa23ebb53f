#include "uikit/kyr_group_box.h"

#include <commctrl.h>

#include "uikit/window.h"

namespace quillon::uikit {
namespace {

constexpr UINT_PTR kSubclassId = 1;

// What controls tell their parent; the box passes it on to its own parent, the dialog that handles it.
bool IsChildNotification(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_COMPAREITEM:
        case WM_DELETEITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
            return true;
        default:
            return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    }
}

}  // namespace

TKyrGroupBox::~TKyrGroupBox() {
    if (hwnd_ != nullptr)
        ::DestroyWindow(hwnd_);
}

bool TKyrGroupBox::Create(HWND parent, int id, const RECT& bounds, const std::wstring& caption) {
    if (hwnd_ != nullptr)
        return false;
    const int width = bounds.right > bounds.left ? bounds.right - bounds.left : kDefaultSize.cx;
    const int height = bounds.bottom > bounds.top ? bounds.bottom - bounds.top : kDefaultSize.cy;
    // WS_EX_CONTROLPARENT lets the dialog's Tab key reach the controls inside the box; the box itself is no stop.
    const HWND box =
        ::CreateWindowExW(WS_EX_CONTROLPARENT, L"BUTTON", caption.c_str(),
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | BS_GROUPBOX, bounds.left, bounds.top, width, height,
                          parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), KitInstance(), nullptr);
    if (box == nullptr)
        return false;
    hwnd_ = box;
    if (!::SetWindowSubclass(box, &TKyrGroupBox::SubclassProcedure, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
        hwnd_ = nullptr;
        ::DestroyWindow(box);
        return false;
    }
    ::SendMessageW(box, WM_SETFONT, ::SendMessageW(parent, WM_GETFONT, 0, 0), FALSE);
    return true;
}

std::wstring TKyrGroupBox::Caption() const {
    wchar_t text[kMaxCaptionLength + 1] = {};
    const int length = ::GetWindowTextW(hwnd_, text, kMaxCaptionLength + 1);
    return std::wstring(text, static_cast<std::size_t>(length > 0 ? length : 0));
}

void TKyrGroupBox::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(hwnd_, caption.c_str());
}

void TKyrGroupBox::SetBorderWidth(int width) {
    borderWidth_ = width;
}

RECT TKyrGroupBox::ContentArea() const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    return {client.left + borderWidth_, client.top + borderWidth_ + kCaptionRoom, client.right - borderWidth_,
            client.bottom - borderWidth_};
}

LRESULT CALLBACK
TKyrGroupBox::SubclassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* box = reinterpret_cast<TKyrGroupBox*>(data);
    if (message == WM_NCDESTROY) {
        ::RemoveWindowSubclass(hwnd, &TKyrGroupBox::SubclassProcedure, kSubclassId);
        box->hwnd_ = nullptr;
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return box->Dispatch(message, wParam, lParam);
}

LRESULT TKyrGroupBox::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // The controls inside the box talk to their parent, the box; the dialog is the one that listens.
    if (IsChildNotification(message))
        return ::SendMessageW(::GetParent(hwnd_), message, wParam, lParam);
    switch (message) {
        case WM_NCHITTEST:
            // A plain group box lets the mouse through to the window beneath; this one takes its clicks.
            return HTCLIENT;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
            // Not passed to the button: a frame takes neither the focus nor a pushed look.
            return 0;
        case WM_LBUTTONDBLCLK:
            ::SendMessageW(::GetParent(hwnd_), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd_), BN_DOUBLECLICKED),
                           reinterpret_cast<LPARAM>(hwnd_));
            return 0;
        default:
            return ::DefSubclassProc(hwnd_, message, wParam, lParam);
    }
}

}  // namespace quillon::uikit
