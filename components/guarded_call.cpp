#include "components/guarded_call.h"

#include <windows.h>

#include <atomic>
#include <mutex>

#include "errorreport/error_handler.h"

namespace quillon::components {
namespace {

// The place the call started from, and what the fault left for the caller.
struct Guard {
    CONTEXT resume{};
    volatile LONG faulted = 0;
    std::optional<errorreport::Report> report;
};

thread_local Guard* activeGuard = nullptr;

bool IsProcessorFault(DWORD code) {
    switch (code) {
        case EXCEPTION_ACCESS_VIOLATION:
        case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
        case EXCEPTION_DATATYPE_MISALIGNMENT:
        case EXCEPTION_FLT_DENORMAL_OPERAND:
        case EXCEPTION_FLT_DIVIDE_BY_ZERO:
        case EXCEPTION_FLT_INEXACT_RESULT:
        case EXCEPTION_FLT_INVALID_OPERATION:
        case EXCEPTION_FLT_OVERFLOW:
        case EXCEPTION_FLT_STACK_CHECK:
        case EXCEPTION_FLT_UNDERFLOW:
        case EXCEPTION_ILLEGAL_INSTRUCTION:
        case EXCEPTION_IN_PAGE_ERROR:
        case EXCEPTION_INT_DIVIDE_BY_ZERO:
        case EXCEPTION_INT_OVERFLOW:
        case EXCEPTION_PRIV_INSTRUCTION:
        case EXCEPTION_STACK_OVERFLOW:
            return true;
        default:
            return false;
    }
}

// First in line for every exception of the process; it only takes the faults of a guarded call on this thread, and
// sends the thread back to where the call started.
LONG CALLBACK TakeGuardedFault(EXCEPTION_POINTERS* exception) {
    Guard* guard = activeGuard;
    if (guard == nullptr || !IsProcessorFault(exception->ExceptionRecord->ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    activeGuard = nullptr;
    // A stack overflow leaves too little room to walk the stack and name its frames: the code says enough.
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_STACK_OVERFLOW) {
        try {
            guard->report = errorreport::BuildStructuredExceptionReport(*exception);
        } catch (...) {
        }
    }
    if (!guard->report) {
        errorreport::Report report;
        report.kind = errorreport::ErrorKind::StructuredException;
        report.code = exception->ExceptionRecord->ExceptionCode;
        guard->report = std::move(report);
    }
    guard->faulted = 1;
    *exception->ContextRecord = guard->resume;
    return EXCEPTION_CONTINUE_EXECUTION;
}

void InstallHandlerOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] { ::AddVectoredExceptionHandler(1, &TakeGuardedFault); });
}

// Kept out of line: its frame must stay put between the capture of the context and the return to it.
__attribute__((noinline)) void RunFrom(Guard& guard, const std::function<void()>& call) {
    ::RtlCaptureContext(&guard.resume);
    if (guard.faulted != 0)
        return;
    activeGuard = &guard;
    call();
    activeGuard = nullptr;
}

}  // namespace

std::optional<errorreport::Report> CallGuarded(const std::function<void()>& call) {
    InstallHandlerOnce();
    if (activeGuard != nullptr) {
        call();
        return std::nullopt;
    }
    Guard guard;
    RunFrom(guard, call);
    activeGuard = nullptr;
    if (guard.faulted == 0)
        return std::nullopt;
    return std::move(guard.report);
}

}  // namespace quillon::components
