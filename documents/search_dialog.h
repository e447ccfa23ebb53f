#pragma once
// One of the system's modeless search dialogs, Find or Replace, with the FINDREPLACEW it reports through and the
// buffers of its texts. They outlive the window, so the dialog keeps its texts and boxes from one opening to the
// next; both start with only the downward direction selected. While open, the window is registered with the kit's
// modeless dialogs (uikit/modeless_dialogs.h), so that the message loop's one call gives it its keys.

#include <windows.h>

#include <commdlg.h>

#include <array>
#include <string_view>

#include "documents/core/search_requests.h"

namespace quillon::documents {

class SearchDialog {
public:
    enum class Kind { kFind, kReplace };
    // 255 characters and the terminating null.
    static constexpr WORD kTextCapacity = 256;

    SearchDialog(HWND owner, Kind kind);
    SearchDialog(const SearchDialog&) = delete;
    SearchDialog& operator=(const SearchDialog&) = delete;
    // The window writes into this object: it is destroyed with it.
    ~SearchDialog();

    // Whether the FINDREPLACEW of a registered-message notification is this dialog's.
    bool IsSender(LPARAM lParam) const { return reinterpret_cast<const FINDREPLACEW*>(lParam) == &data_; }
    // What the last button pressed reported (FR_FINDNEXT, FR_REPLACE, FR_REPLACEALL, FR_DIALOGTERM and the boxes).
    DWORD Flags() const { return data_.Flags; }

    // Opens the dialog, or brings it to the front when it is open. False when the system refuses to create it.
    bool Show();
    // Closes the dialog as its Cancel button would, once the notification being handled has returned: the system
    // code that sent it still runs on the window. The dialog disappears at once.
    void Close();
    // On FR_DIALOGTERM: keeps what the dialog shows and forgets the window, which the system then destroys.
    void OnDialogTerm();
    // The open dialog; null while closed or closing.
    HWND Window() const { return closing_ ? nullptr : window_; }

    // Sets the search text, in the open dialog as well; a longer text than the dialog holds is cut.
    void SetFindText(std::u16string_view text);
    // What the dialog shows: its controls while it is open (the user may change them without pressing a button),
    // otherwise what it held when it closed.
    DialogChoices CurrentChoices();

private:
    void ReadOpenDialog();
    void DestroyWindowNow();
    void ForgetWindow();

    Kind kind_;
    std::array<wchar_t, kTextCapacity> findWhat_{};
    std::array<wchar_t, kTextCapacity> replaceWith_{};
    FINDREPLACEW data_{};
    HWND window_ = nullptr;
    bool closing_ = false;
};

}  // namespace quillon::documents
