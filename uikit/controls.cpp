/*
 * Turns calls on small handle-holding views into window messages and reads the answers back. No
 * state is cached: each getter asks the control anew. List boxes and combo boxes share two
 * helpers, one reading an item's text and one adding an item, which take the message numbers as
 * parameters. Radio groups work through the dialog and a range of ids, and each hint gets a
 * tooltip window of its own.
 */
#include "uikit/controls.h"

#include <commctrl.h>

#include "uikit/window.h"

namespace quillon::uikit {
namespace {

// Asks for the length first, then reads into a buffer with room for the terminator: "Echo" gives
// 4, a buffer of 5, and 4 copied. An index out of range, -1 included, is answered with a negative
// length and yields an empty string.
std::wstring ListText(HWND control, UINT lengthMessage, UINT textMessage, int index) {
    const auto length = ::SendMessageW(control, lengthMessage, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        ::SendMessageW(control, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    // The copied count leaves out the terminator and can be below the announced length, so it sets
    // the final size.
    text.resize(copied < 0 ? 0 : static_cast<std::size_t>(copied));
    return text;
}

int AddText(HWND control, UINT message, std::wstring_view text) {
    // A view need not end in a zero, which the control relies on to find the end of the text.
    const std::wstring copy(text);
    return static_cast<int>(::SendMessageW(control, message, 0, reinterpret_cast<LPARAM>(copy.c_str())));
}

}  // namespace

std::wstring Control::Text() const {
    return WindowText(handle_);
}

void Control::SetText(std::wstring_view text) const {
    ::SetWindowTextW(handle_, std::wstring(text).c_str());
}

bool Control::Enabled() const {
    return ::IsWindowEnabled(handle_) != FALSE;
}

void Control::Enable(bool enabled) const {
    ::EnableWindow(handle_, enabled ? TRUE : FALSE);
}

bool Control::Visible() const {
    // IsWindowVisible would answer false for every control while the dialog itself is still
    // hidden.
    return (::GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::Show(bool visible) const {
    ::ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
}

void Control::Focus() const {
    ::SetFocus(handle_);
}

void Control::SetFont(HFONT font) const {
    ::SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// The third state of a three-state box, BST_INDETERMINATE, counts as not checked.
bool CheckBox::Checked() const {
    return ::SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CheckBox::SetChecked(bool checked) const {
    ::SendMessageW(handle_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void EditBox::SelectAll() const {
    ::SendMessageW(handle_, EM_SETSEL, 0, -1);
}

void EditBox::SetMargins(int left, int right) const {
    ::SendMessageW(handle_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right));
}

int ListBox::Count() const {
    return static_cast<int>(::SendMessageW(handle_, LB_GETCOUNT, 0, 0));
}

int ListBox::Add(std::wstring_view text) const {
    return AddText(handle_, LB_ADDSTRING, text);
}

void ListBox::Clear() const {
    ::SendMessageW(handle_, LB_RESETCONTENT, 0, 0);
}

std::wstring ListBox::ItemText(int index) const {
    return ListText(handle_, LB_GETTEXTLEN, LB_GETTEXT, index);
}

int ListBox::SelectedIndex() const {
    return static_cast<int>(::SendMessageW(handle_, LB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection. The control sends no LBN_SELCHANGE for a change made this
// way.
void ListBox::Select(int index) const {
    ::SendMessageW(handle_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int ComboBox::Count() const {
    return static_cast<int>(::SendMessageW(handle_, CB_GETCOUNT, 0, 0));
}

int ComboBox::Add(std::wstring_view text) const {
    return AddText(handle_, CB_ADDSTRING, text);
}

void ComboBox::Clear() const {
    ::SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
}

std::wstring ComboBox::ItemText(int index) const {
    return ListText(handle_, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
}

int ComboBox::SelectedIndex() const {
    return static_cast<int>(::SendMessageW(handle_, CB_GETCURSEL, 0, 0));
}

void ComboBox::Select(int index) const {
    ::SendMessageW(handle_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int RadioGroup::SelectedIndex() const {
    // With ids 100 to 102 and 101 checked, the answer is 1.
    for (int id = firstId_; id <= lastId_; ++id) {
        if (::IsDlgButtonChecked(dialog_, id) == BST_CHECKED)
            return id - firstId_;
    }
    return -1;
}

void RadioGroup::Select(int index) const {
    ::CheckRadioButton(dialog_, firstId_, lastId_, firstId_ + index);
}

void AddHint(HWND dialog, HWND control, const std::wstring& text) {
    const HWND tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0,
                                           0, dialog, nullptr, KitInstance(), nullptr);
    if (tooltip == nullptr)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The tool is identified by its window handle, and the tooltip subclasses that window to see
    // its mouse messages, so no message loop has to relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = dialog;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    // The control keeps its own copy of the text.
    tool.lpszText = const_cast<wchar_t*>(text.c_str());
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace quillon::uikit
