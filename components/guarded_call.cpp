#include "components/guarded_call.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <mutex>

#include "errorreport/error_handler.h"
#include "platform/unique_handle.h"

namespace quillon::components {
namespace {

// Room left below the start of the call's thread for what the thread still needs.
constexpr std::uintptr_t kExitStackMargin = 256;
constexpr DWORD kAbandonedExitCode = 1;

// One guarded call, run on a thread of its own so that a fault can end that thread instead of the program.
struct Guard {
    const std::function<void()>* call = nullptr;
    std::optional<errorreport::Report> report;
    std::exception_ptr error;      // a C++ exception of the call, thrown again to the caller
    std::uintptr_t threadTop = 0;  // where the call's thread stood before making the call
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

[[noreturn]] void WINAPI AbandonCall() {
    ::ExitThread(kAbandonedExitCode);
}

// Sends the faulting thread to AbandonCall, on its own stack just below where the call started: the frames of the
// call are never returned to, and that memory is in use already, unlike what lies below a stack overflow.
void ContinueInAbandonCall(CONTEXT& context, std::uintptr_t threadTop) {
    // As a call leaves it: aligned to 16 bytes, less the return address.
    const std::uintptr_t stack = ((threadTop - kExitStackMargin) & ~std::uintptr_t{15}) - sizeof(void*);
#ifdef _WIN64
    context.Rsp = stack;
    context.Rip = reinterpret_cast<DWORD64>(&AbandonCall);
#else
    context.Esp = static_cast<DWORD>(stack);
    context.Eip = reinterpret_cast<DWORD>(&AbandonCall);
#endif
}

// First in line for every exception of the process; it only takes the faults of a guarded call's own thread.
LONG CALLBACK TakeGuardedFault(EXCEPTION_POINTERS* exception) {
    Guard* guard = activeGuard;
    if (guard == nullptr || !IsProcessorFault(exception->ExceptionRecord->ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    activeGuard = nullptr;
    // After a stack overflow there is too little room to walk the stack and name its frames: the code says enough.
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
    ContinueInAbandonCall(*exception->ContextRecord, guard->threadTop);
    return EXCEPTION_CONTINUE_EXECUTION;
}

DWORD WINAPI RunCall(void* argument) {
    auto* guard = static_cast<Guard*>(argument);
    volatile char top = 0;
    guard->threadTop = reinterpret_cast<std::uintptr_t>(&top);
    activeGuard = guard;
    try {
        (*guard->call)();
    } catch (...) {
        guard->error = std::current_exception();
    }
    activeGuard = nullptr;
    return 0;
}

void InstallHandlerOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] { ::AddVectoredExceptionHandler(1, &TakeGuardedFault); });
}

// Waits for the call's thread, still answering the messages other threads send to this one's windows, so that a
// component that sends one does not wait on us forever.
void WaitFor(HANDLE thread) {
    while (::MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

std::optional<errorreport::Report> CallGuarded(const std::function<void()>& call) {
    InstallHandlerOnce();
    Guard guard;
    guard.call = &call;
    const platform::KernelHandle thread(::CreateThread(nullptr, 0, &RunCall, &guard, 0, nullptr));
    if (!thread) {
        // No thread to spare: the call runs here, unguarded, rather than not at all.
        call();
        return std::nullopt;
    }
    WaitFor(thread.get());
    if (guard.error)
        std::rethrow_exception(guard.error);
    return std::move(guard.report);
}

}  // namespace quillon::components
