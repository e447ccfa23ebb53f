#include "compile/compiler_wait.h"

#include "platform/system_error.h"
#include "platform/unique_handle.h"

namespace quillon::compile {
namespace {

void CALLBACK SignalEvent(PVOID event, BOOLEAN) {
    ::SetEvent(static_cast<HANDLE>(event));
}

// A thread-pool wait, unregistered once its callback can no longer run, so the event outlives every use of it.
class RegisteredWait {
public:
    RegisteredWait(HANDLE object, HANDLE event, ULONG milliseconds) {
        if (!::RegisterWaitForSingleObject(&wait_, object, &SignalEvent, event, milliseconds, WT_EXECUTEONLYONCE))
            platform::ThrowLastError("RegisterWaitForSingleObject");
    }
    RegisteredWait(const RegisteredWait&) = delete;
    RegisteredWait& operator=(const RegisteredWait&) = delete;
    ~RegisteredWait() { ::UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE); }

private:
    HANDLE wait_ = nullptr;
};

}  // namespace

bool WaitForProcessWithin(HANDLE process, std::chrono::milliseconds limit, const platform::MessageFilter& filter) {
    // One event for "ended or out of time": the pumped wait of the runs then serves as it is.
    const platform::KernelHandle decided(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!decided)
        platform::ThrowLastError("CreateEventW");
    {
        const RegisteredWait wait(process, decided.get(), static_cast<ULONG>(limit.count()));
        platform::WaitPumpingMessages(decided.get(), filter);
    }
    return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

}  // namespace quillon::compile
