#pragma once
// Base of every dialog, modal or modeless. A dialog describes itself with one table (Layout, uikit/dialog_layout.h);
// OnInit, OnCommand, OnOK and OnCancel are the usual handlers. A dialog's inputs and outputs are members of the
// derived class, never globals; a modal one is reached through a function `std::optional<Out> AskX(owner, In)`.
// A modeless dialog registers itself with the kit while its window exists: the thread's message loop passes its
// messages to TranslateModelessDialogMessage (uikit/modeless_dialogs.h).

#include <windows.h>

#include <vector>

#include "uikit/dialog_layout.h"
#include "uikit/window.h"

namespace quillon::uikit {

class Dialog {
public:
    Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;
    // Destroys a modeless dialog that is still open.
    virtual ~Dialog();

    // Returns the value given to End, or -1 when the dialog could not be created.
    INT_PTR ShowModal(HWND owner);
    bool CreateModeless(HWND owner);

    HWND Handle() const { return hwnd_; }
    HWND Item(int id) const { return ::GetDlgItem(hwnd_, id); }
    std::wstring ItemText(int id) const { return WindowText(Item(id)); }
    void SetItemText(int id, const std::wstring& text) const { ::SetWindowTextW(Item(id), text.c_str()); }

protected:
    // The dialog's one table. The views it holds must stay valid while the dialog is being created.
    virtual DialogLayout Layout() const = 0;

    // The row `id` is a control of one of our own Window classes, whose messages `control` handles from its
    // creation on. Before the dialog is shown.
    void AttachControl(int id, Window& control);

    // Runs once the controls are in place. Return true to let the system focus the first control, false after
    // setting the focus yourself.
    virtual bool OnInit() { return true; }
    // The default routes IDOK and IDCANCEL (Enter, Escape, the close box) to OnOK and OnCancel.
    virtual bool OnCommand(int id, int notifyCode, HWND control);
    virtual void OnOK() { End(IDOK); }
    virtual void OnCancel() { End(IDCANCEL); }
    // Sees every message first; `result` is the value the message returns.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    // Ends a modal dialog with `result`, or destroys a modeless one.
    void End(INT_PTR result);

private:
    static INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    bool modal_ = false;
    DialogLayout layout_{};
    std::vector<ControlObject> objects_;
};

}  // namespace quillon::uikit
