/*
 * Turns unhandled structured exceptions, std::terminate and exceptions being caught by the caller
 * into report windows. Each route first takes the process-wide turn, then builds a Report and
 * shows it, with a plain message box if either step throws. The C++ routes build the report on the
 * failing thread, where the exception is still current; the structured route hands its exception
 * pointers to a separate thread. The two unhandled routes end the process, while
 * ReportCurrentException returns to its caller.
 */
#include "errorreport/error_handler.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <vector>

#include "core/errorreport/exception_description.h"
#include "core/errorreport/structured_exception.h"
#include "errorreport/call_stack.h"
#include "errorreport/report_window.h"
#include "errorreport/symbol_session.h"
#include "errorreport/system_facts.h"
#include "errorreport/throw_site.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

constexpr char kFallbackCaption[] = "Quillon - Erreur";
constexpr char kFallbackText[] = "Une erreur inattendue s'est produite et son rapport n'a pas pu être établi.";
constexpr int kTerminateExitCode = 3;
// The faulting thread's stack may be exhausted; the report gets a fresh one.
constexpr unsigned kReportThreadStack = 1024 * 1024;

// Process-wide by nature: one report at a time, whichever thread fails.
std::atomic<bool> reportOnScreen{false};

// The exchange returns the previous flag, so of several threads failing together just one sees
// false and gets the turn. Only that holder clears the flag; a refused one must not, or it would
// admit a second report while the first is still shown.
class ReportingTurn {
public:
    ReportingTurn() : acquired_(!reportOnScreen.exchange(true)) {}
    ~ReportingTurn() {
        if (acquired_)
            reportOnScreen.store(false);
    }
    ReportingTurn(const ReportingTurn&) = delete;
    ReportingTurn& operator=(const ReportingTurn&) = delete;
    bool Acquired() const { return acquired_; }

private:
    bool acquired_;
};

void ShowFallbackMessage(HWND owner) {
    ::MessageBoxW(owner, platform::Widen(kFallbackText).c_str(), platform::Widen(kFallbackCaption).c_str(),
                  MB_OK | MB_ICONERROR);
}

Report WithSystemFacts(Report report) {
    report.time = CurrentLocalTime();
    report.system = CollectSystemFacts();
    return report;
}

struct StructuredReportJob {
    const EXCEPTION_POINTERS* exception;
};

DWORD WINAPI ShowStructuredReport(void* argument) {
    const auto* job = static_cast<const StructuredReportJob*>(argument);
    // An exception leaving a thread function would reach std::terminate, and OnTerminate would
    // find the turn taken and exit without showing anything.
    try {
        ShowReportWindow(nullptr, BuildStructuredExceptionReport(*job->exception), AfterReport::EndProgram);
    } catch (...) {
        ShowFallbackMessage(nullptr);
    }
    return 0;
}

LONG WINAPI OnUnhandledStructuredException(EXCEPTION_POINTERS* exception) {
    ReportingTurn turn;
    if (turn.Acquired() && exception && exception->ExceptionRecord && exception->ContextRecord) {
        // Shown from a thread of its own: this one may have no stack left, and its windows cannot answer. They
        // are not the report's owner, since disabling them would wait on this blocked thread.
        StructuredReportJob job{exception};
        platform::KernelHandle reporter(
            ::CreateThread(nullptr, kReportThreadStack, ShowStructuredReport, &job, 0, nullptr));
        // The wait also keeps `job` and the exception data it points to alive while the reporter
        // thread reads them. If the thread could not be created, the process ends without a
        // report.
        if (reporter)
            ::WaitForSingleObject(reporter.get(), INFINITE);
    }
    return EXCEPTION_EXECUTE_HANDLER;  // ends the process with the exception's code
}

// Terminate can also be called with no exception in flight; there is nothing to describe then, and
// the process just exits.
[[noreturn]] void OnTerminate() {
    {
        ReportingTurn turn;
        if (turn.Acquired() && std::current_exception()) {
            try {
                ShowReportWindow(nullptr, BuildCurrentExceptionReport(), AfterReport::EndProgram);
            } catch (...) {
                ShowFallbackMessage(nullptr);
            }
        }
    }
    // Leaves without running static destructors or atexit handlers, which could fail again on the
    // unknown state.
    std::_Exit(kTerminateExitCode);
}

}  // namespace

void InstallUnhandledErrorHandler() {
    PrepareThrowSiteRecording();
    ::SetUnhandledExceptionFilter(OnUnhandledStructuredException);
    std::set_terminate(OnTerminate);
}

void ReportCurrentException(HWND owner) noexcept {
    ReportingTurn turn;
    // Reached when another thread is reporting, or when a command run by the open report's message
    // loop fails on this same thread. The beep is then the only sign of the error.
    if (!turn.Acquired()) {
        ::MessageBeep(MB_ICONHAND);
        return;
    }
    try {
        ShowReportWindow(owner, BuildCurrentExceptionReport(), AfterReport::Continue);
    } catch (...) {
        ShowFallbackMessage(owner);
    }
}

Report BuildCurrentExceptionReport() {
    Report report;
    report.kind = ErrorKind::CppException;
    const ExceptionDescription description = DescribeException(std::current_exception());
    report.typeName = description.typeName;
    report.message = description.message;
    // The recorded throw site is preferred because by now the stack has been unwound to the catch
    // block. The fallback shows only where the exception is being handled.
    CallStack stack = ThrowSiteOfHandledException();
    if (stack.empty())
        stack = CaptureCallStack();
    const SymbolSession symbols;
    report.frames = ResolveFrames(stack, symbols);
    return WithSystemFacts(std::move(report));
}

Report BuildStructuredExceptionReport(const EXCEPTION_POINTERS& exception) {
    const EXCEPTION_RECORD& record = *exception.ExceptionRecord;
    Report report;
    report.kind = ErrorKind::StructuredException;
    report.code = record.ExceptionCode;
    report.typeName = StructuredExceptionName(record.ExceptionCode);
    // The count is capped at the size of the record's array. An access violation, for example,
    // carries two values: the kind of access and the address.
    const std::vector<std::uint64_t> information(
        record.ExceptionInformation,
        record.ExceptionInformation + std::min<DWORD>(record.NumberParameters, EXCEPTION_MAXIMUM_PARAMETERS));
    report.message = DescribeStructuredException(record.ExceptionCode, information);
    // Has to exist before the walk, which uses it to step through the frames as well as to name
    // them.
    const SymbolSession symbols;
    CallStack stack = WalkStack(*exception.ContextRecord, symbols);
    // Leaves at least the faulting address to resolve when the walk gives nothing, for instance
    // because the symbol session is not ready.
    if (stack.empty())
        stack.push_back(reinterpret_cast<std::uintptr_t>(record.ExceptionAddress));
    report.frames = ResolveFrames(stack, symbols);
    return WithSystemFacts(std::move(report));
}

}  // namespace quillon::errorreport
