/*
 * Wraps one system Find or Replace dialog and remembers its text and options between openings. The
 * system dialog works on data_ and the text buffers, which must therefore outlive the window.
 * While it is open its controls hold the current values, and ReadOpenDialog copies them back
 * before they are used or the window goes.
 */
#include "documents/search_dialog.h"

#include <dlgs.h>

#include <algorithm>
#include <string>

#include "platform/wide.h"
#include "uikit/modeless_dialogs.h"

namespace quillon::documents {
namespace {

constexpr DWORD kCommandFlags = FR_FINDNEXT | FR_REPLACE | FR_REPLACEALL | FR_DIALOGTERM;

// Leaves the other bits alone: setting 4 in 1 gives 5, clearing 1 in 5 gives 4.
void SetFlag(DWORD& flags, DWORD flag, bool set) {
    flags = set ? (flags | flag) : (flags & ~flag);
}

bool IsChecked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

}  // namespace

SearchDialog::SearchDialog(HWND owner, Kind kind) : kind_(kind) {
    data_.lStructSize = sizeof(data_);
    data_.hwndOwner = owner;
    data_.Flags = FR_DOWN;
    data_.lpstrFindWhat = findWhat_.data();
    data_.wFindWhatLen = kTextCapacity;
    if (kind_ == Kind::kReplace) {
        data_.lpstrReplaceWith = replaceWith_.data();
        data_.wReplaceWithLen = kTextCapacity;
    }
}

SearchDialog::~SearchDialog() {
    DestroyWindowNow();
}

bool SearchDialog::Show() {
    // A dialog told to close may still exist, hidden, until its WM_CLOSE is handled; it is
    // destroyed now so that a fresh one can open.
    if (closing_)
        DestroyWindowNow();
    if (window_ != nullptr) {
        ::ShowWindow(window_, SW_SHOW);
        ::SetActiveWindow(window_);
        return true;
    }
    // Flags still carries the last button pressed. Only those bits are cleared, so the direction
    // and the boxes come back as they were.
    data_.Flags &= ~kCommandFlags;
    window_ = kind_ == Kind::kFind ? ::FindTextW(&data_) : ::ReplaceTextW(&data_);
    uikit::RegisterModelessDialog(window_);
    return window_ != nullptr;
}

void SearchDialog::Close() {
    if (window_ == nullptr || closing_)
        return;
    ReadOpenDialog();
    // WM_CLOSE is posted, not sent, because Close can run inside the dialog's own notification, as
    // after Replace All.
    closing_ = true;
    ::ShowWindow(window_, SW_HIDE);
    ::PostMessageW(window_, WM_CLOSE, 0, 0);
}

void SearchDialog::OnDialogTerm() {
    ReadOpenDialog();
    ForgetWindow();
}

void SearchDialog::DestroyWindowNow() {
    // The window may already be gone, since Windows destroys owned windows with their owner.
    if (window_ != nullptr && ::IsWindow(window_))
        ::DestroyWindow(window_);
    ForgetWindow();
}

void SearchDialog::ForgetWindow() {
    // Needs the handle, so it comes before the reset.
    uikit::UnregisterModelessDialog(window_);
    window_ = nullptr;
    closing_ = false;
}

void SearchDialog::SetFindText(std::u16string_view text) {
    const std::size_t length = std::min<std::size_t>(text.size(), kTextCapacity - 1);
    std::copy_n(text.begin(), length, findWhat_.begin());
    findWhat_[length] = L'\0';
    // The open field must change too, or the next ReadOpenDialog would put its old text back into
    // the buffer.
    if (Window() != nullptr)
        ::SetDlgItemTextW(window_, edt1, findWhat_.data());
}

void SearchDialog::ReadOpenDialog() {
    if (Window() == nullptr)
        return;
    ::GetDlgItemTextW(window_, edt1, findWhat_.data(), kTextCapacity);
    if (kind_ == Kind::kReplace)
        ::GetDlgItemTextW(window_, edt2, replaceWith_.data(), kTextCapacity);
    // The Replace dialog shows no direction: it always searches down.
    SetFlag(data_.Flags, FR_DOWN, kind_ == Kind::kReplace || IsChecked(window_, rad2));
    SetFlag(data_.Flags, FR_WHOLEWORD, IsChecked(window_, chx1));
    SetFlag(data_.Flags, FR_MATCHCASE, IsChecked(window_, chx2));
}

DialogChoices SearchDialog::CurrentChoices() {
    ReadOpenDialog();
    DialogChoices choices;
    choices.findWhat = platform::ToU16(findWhat_.data());
    if (kind_ == Kind::kReplace)
        choices.replaceWith = platform::ToU16(replaceWith_.data());
    choices.down = (data_.Flags & FR_DOWN) != 0;
    choices.wholeWord = (data_.Flags & FR_WHOLEWORD) != 0;
    choices.matchCase = (data_.Flags & FR_MATCHCASE) != 0;
    return choices;
}

}  // namespace quillon::documents
