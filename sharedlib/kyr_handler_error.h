#pragma once
// What the library does with an exception that escapes one of its windows' handlers: the library's copy of the
// window kit has no reporter of its own, and ending the caller's process for a failed click is not acceptable.

#include <windows.h>

namespace quillon::sharedlib {

// Tells the user, in a message box owned by `window`, that the action failed; the program goes on. Called
// inside the catch block at the edge of a window procedure.
void ReportLibraryHandlerError(HWND window) noexcept;

}  // namespace quillon::sharedlib
