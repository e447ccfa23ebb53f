/*
 * Runs a dialog from its layout table and routes its messages to virtual handlers. Showing it
 * builds a template and passes the object's address as the creation parameter; WM_INITDIALOG
 * stores that address in the window, where later messages find it. Dispatch places the controls,
 * offers each message to OnMessage, and then falls back to OnInit or OnCommand. The window handle
 * doubles as the "is open" flag, set at WM_INITDIALOG and cleared at WM_NCDESTROY.
 */
#include "uikit/dialog.h"

#include "uikit/handler_errors.h"
#include "uikit/modeless_dialogs.h"
#include "uikit/window.h"

namespace quillon::uikit {

Dialog::~Dialog() {
    if (hwnd_ != nullptr && !modal_)
        ::DestroyWindow(hwnd_);
}

// Only the pointer is kept, so the control object must outlive the dialog's window.
void Dialog::AttachControl(int id, Window& control) {
    objects_.push_back({id, &control});
}

INT_PTR Dialog::ShowModal(HWND owner) {
    if (hwnd_ != nullptr)
        return -1;
    // Set before the window is created, because the procedure already reads the mode during
    // WM_INITDIALOG. The layout is a member for the same reason: Dispatch applies it then.
    modal_ = true;
    layout_ = Layout();
    const DialogTemplate dialogTemplate = BuildDialogTemplate(layout_, objects_);
    return ::DialogBoxIndirectParamW(KitInstance(), dialogTemplate.Get(), owner, &Dialog::DialogProcedure,
                                     reinterpret_cast<LPARAM>(this));
}

bool Dialog::CreateModeless(HWND owner) {
    if (hwnd_ != nullptr)
        return false;
    modal_ = false;
    layout_ = Layout();
    const DialogTemplate dialogTemplate = BuildDialogTemplate(layout_, objects_);
    // WM_INITDIALOG is handled inside this call, so OnInit has already run when it returns.
    return ::CreateDialogIndirectParamW(KitInstance(), dialogTemplate.Get(), owner, &Dialog::DialogProcedure,
                                        reinterpret_cast<LPARAM>(this)) != nullptr;
}

// EndDialog only marks a modal dialog to close once its procedure returns, so the handle is still
// valid after it. DestroyWindow acts at once: the handle is null on return, and `result` is not
// used.
void Dialog::End(INT_PTR result) {
    if (hwnd_ == nullptr)
        return;
    if (modal_) {
        ::EndDialog(hwnd_, result);
    } else {
        ::DestroyWindow(hwnd_);
    }
}

bool Dialog::OnCommand(int id, int, HWND) {
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

bool Dialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR&) {
    return false;
}

INT_PTR CALLBACK Dialog::DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<Dialog*>(lParam);
        dialog->hwnd_ = hwnd;
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        if (!dialog->modal_)
            RegisterModelessDialog(hwnd);
    }
    auto* dialog = reinterpret_cast<Dialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    // WM_SETFONT arrives before WM_INITDIALOG.
    if (dialog == nullptr)
        return FALSE;
    INT_PTR result = FALSE;
    // An exception must not pass through the system's window code that calls this procedure. After
    // one, the message counts as not handled.
    try {
        result = dialog->Dispatch(message, wParam, lParam);
    } catch (...) {
        ReportHandlerError(hwnd);
    }
    // WM_NCDESTROY is the window's last message. Cleaning up after Dispatch lets OnMessage still
    // use the handle while it sees this message.
    if (message == WM_NCDESTROY) {
        if (!dialog->modal_)
            UnregisterModelessDialog(hwnd);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        dialog->hwnd_ = nullptr;
    }
    return result;
}

INT_PTR Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    // Done before any handler runs, so OnMessage and OnInit find the controls at their final
    // places and may still move them.
    if (message == WM_INITDIALOG)
        ApplyDialogLayout(hwnd_, layout_);
    INT_PTR result = 0;
    // An OnMessage that returns true for WM_INITDIALOG or WM_COMMAND keeps OnInit or OnCommand
    // from being called.
    if (OnMessage(message, wParam, lParam, result)) {
        // Messages whose value is the procedure's own return value, not DWLP_MSGRESULT.
        const bool direct = message == WM_INITDIALOG || message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC ||
                            message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN || message == WM_CTLCOLORLISTBOX ||
                            message == WM_CTLCOLORSCROLLBAR || message == WM_COMPAREITEM || message == WM_VKEYTOITEM ||
                            message == WM_CHARTOITEM || message == WM_QUERYDRAGICON;
        if (direct)
            return result;
        ::SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return OnInit() ? TRUE : FALSE;
        case WM_COMMAND:
            return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)) ? TRUE : FALSE;
        default:
            return FALSE;
    }
}

}  // namespace quillon::uikit
