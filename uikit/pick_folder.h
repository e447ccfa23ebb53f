#pragma once
// The system's folder browser, for the dialogs that ask for a folder.

#include <windows.h>

#include <string>

namespace quillon::uikit {

// Shows the browser owned by `owner`, titled `title`, where only file-system folders can be chosen. `folder` is
// preselected when it names an existing folder, and cleared first otherwise. While the browser is open the other
// visible windows of this thread are disabled and the system's critical-error boxes (a drive without a disk) are
// suppressed. True with the chosen folder's full path in `folder`; false when cancelled.
// COM: the function enters the thread's apartment itself for its duration, so callers need not have done it.
bool PickFolder(HWND owner, const std::wstring& title, std::wstring& folder);

}  // namespace quillon::uikit
