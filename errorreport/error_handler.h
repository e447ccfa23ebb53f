#pragma once
// The program's last line of defence: errors that no handler of the program catches end up in a report
// window instead of the system's crash dialog.

#include <windows.h>

#include "core/errorreport/report.h"

namespace quillon::errorreport {

// Call once at start-up. A structured exception that no handler takes (an access violation, say) and a C++
// exception that reaches std::terminate both show the report and then end the process: its state is unknown.
void InstallUnhandledErrorHandler();

// Call inside a catch block, typically around a command at the message loop: shows the report of the
// exception being handled over `owner`, then returns so that the program keeps running. An error raised while
// a report is already on screen is not reported again.
void ReportCurrentException(HWND owner) noexcept;

// The report of the exception being handled; call inside a catch block.
Report BuildCurrentExceptionReport();

// The report of a structured exception, from what the system hands to an exception filter.
Report BuildStructuredExceptionReport(const EXCEPTION_POINTERS& exception);

}  // namespace quillon::errorreport
