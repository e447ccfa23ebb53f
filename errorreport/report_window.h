#pragma once
// The window that shows an error report: what happened, the full report, and a button that copies it.

#include <windows.h>

#include "core/errorreport/report.h"

namespace quillon::errorreport {

enum class AfterReport { Continue, EndProgram };

inline constexpr wchar_t kReportWindowClass[] = L"QuillonErrorReport";

enum ReportWindowControl : int {
    kExplanationControl = 101,
    kMessageControl = 102,
    kReportTextControl = 103,
    kCopyButton = 104,
    kCloseButton = IDCANCEL,
};

// Shows the report over `owner` (which may be null), disabling it meanwhile, and returns once the user has
// closed the window. A WM_QUIT that arrives meanwhile ends the window and is posted again for the caller.
void ShowReportWindow(HWND owner, const Report& report, AfterReport after);

}  // namespace quillon::errorreport
