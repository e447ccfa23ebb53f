/*
 * Runs a combo box that floats over the editor and types the chosen label at the caret. Create
 * must succeed before Open, which fills the list, places the box at the caret and gives it the
 * focus. A choice then reaches Accept by one of two paths: Enter, caught in the message loop, or a
 * list pick, reported by WM_COMMAND.
 */
#include "codegen/label_chooser.h"

#include <algorithm>

#include "editor/batch_editor.h"
#include "platform/wide.h"
#include "uikit/window.h"

namespace quillon::codegen {

bool LabelChooser::Create(HWND parent, editor::BatchEditor& editor) {
    parent_ = parent;
    editor_ = &editor;
    // Made without WS_VISIBLE, so it stays hidden until Open. The height of a drop-down combo box
    // counts the dropped list too.
    combo_ = ::CreateWindowExW(
        0, L"COMBOBOX", nullptr, WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, 0, 200, 200,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), ::GetModuleHandleW(nullptr), nullptr);
    if (combo_ == nullptr)
        return false;
    ::SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return true;
}

void LabelChooser::Open(const std::vector<std::string>& labels) {
    ::SendMessageW(combo_, CB_RESETCONTENT, 0, 0);
    // Without CBS_SORT the list keeps the order of `labels`.
    for (const std::string& label : labels) {
        const std::wstring text = platform::WidenAnsi(label);
        ::SendMessageW(combo_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SetWindowTextW(combo_, L"");
    // At the caret, over the editor.
    POINT at = editor_->CaretXY();
    ::MapWindowPoints(editor_->Handle(), parent_, &at, 1);
    ::SetWindowPos(combo_, HWND_TOP, at.x, at.y, 200, 200, SWP_SHOWWINDOW);
    ::SetFocus(combo_);
}

void LabelChooser::Hide() {
    // Callers may hide at any time, even before Create: the focus goes to the editor only if the
    // box was showing.
    if (combo_ == nullptr || !::IsWindowVisible(combo_))
        return;
    ::ShowWindow(combo_, SW_HIDE);
    ::SetFocus(editor_->Handle());
}

void LabelChooser::Accept() {
    const std::wstring text = uikit::WindowText(combo_);
    // Hidden first: typing changes the editor's status, which would hide it anyway.
    Hide();
    editor_->SetSelText(platform::NarrowAnsi(text));
}

bool LabelChooser::PreTranslateMessage(const MSG& message) {
    // Keys typed in the box go to its edit part, a child window of the combo box, so both handles
    // are accepted.
    if (combo_ == nullptr || !::IsWindowVisible(combo_) || message.message != WM_KEYDOWN ||
        (message.hwnd != combo_ && !::IsChild(combo_, message.hwnd))) {
        return false;
    }
    // An open drop-down list takes Enter and Escape for itself first.
    if (::SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) != FALSE)
        return false;
    if (message.wParam == VK_RETURN) {
        Accept();
        return true;
    }
    if (message.wParam == VK_ESCAPE) {
        Hide();
        return true;
    }
    return false;
}

void LabelChooser::OnCommand(int notifyCode) {
    if (notifyCode != CBN_SELENDOK)
        return;
    // A label picked from the list: it becomes the text, then goes in as with Enter.
    const auto index = ::SendMessageW(combo_, CB_GETCURSEL, 0, 0);
    // With nothing selected, the box stays open as it is.
    if (index == CB_ERR)
        return;
    // The length leaves out the terminating null that CB_GETLBTEXT writes: a label of 5 characters
    // gets a buffer of 6, cut back to 5 afterwards. The error value -1 counts as 0.
    const auto length = ::SendMessageW(combo_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, L'\0');
    ::SendMessageW(combo_, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
    ::SetWindowTextW(combo_, text.c_str());
    Accept();
}

}  // namespace quillon::codegen
