#pragma once
// The dialog manager's own per-thread list of modeless dialogs. A modeless dialog needs the dialog manager to see
// its keys (Tab, Enter, Escape, mnemonics) before they are dispatched; rather than each owner asking each of its
// dialogs, the dialogs register here and the thread's message loop makes one call:
//
//     if (!uikit::TranslateModelessDialogMessage(message)) { TranslateMessage(&message); DispatchMessage(&message); }
//
// Dialog::CreateModeless registers its window and the window unregisters itself when it is destroyed; windows
// made by other means (the system's Find and Replace dialogs) register and unregister their handle themselves.
// The list belongs to the thread that made the windows, as they do.

#include <windows.h>

namespace quillon::uikit {

// Registering a window twice keeps one entry.
void RegisterModelessDialog(HWND dialog);
void UnregisterModelessDialog(HWND dialog);

// Gives `message` to IsDialogMessage for the visible registered dialog that contains its window (the dialog itself
// or one of its controls). True when the dialog manager handled it: the loop must then not dispatch it.
bool TranslateModelessDialogMessage(MSG& message);

// Whether `dialog` is in this thread's list.
bool IsModelessDialogRegistered(HWND dialog);

}  // namespace quillon::uikit
