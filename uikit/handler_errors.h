#pragma once
// C++ exceptions cannot unwind through the system's frames that call a window procedure, so every procedure of the
// kit stops them at its edge and hands them to the program's reporter, then returns to the message loop.

#include <windows.h>

namespace quillon::uikit {

// Called inside a catch block; `window` is the window whose handler failed.
using HandlerErrorReporter = void (*)(HWND window) noexcept;

// Process-wide, set once at start-up. Without a reporter an escaping exception ends the program.
void SetHandlerErrorReporter(HandlerErrorReporter reporter) noexcept;

// For catch blocks at the edge of a window procedure.
void ReportHandlerError(HWND window) noexcept;

// How many handler errors have been reported so far: a caller compares it around a step (a window's creation, with
// every message that creation sends) to learn whether a handler failed during it.
unsigned HandlerErrorsReported() noexcept;

}  // namespace quillon::uikit
