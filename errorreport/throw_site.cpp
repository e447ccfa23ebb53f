#include "errorreport/throw_site.h"

#include <cxxabi.h>
#include <unwind.h>

#include <array>
#include <exception>
#include <typeinfo>

namespace quillon::errorreport {
namespace {

// Written at every throw, so it must not allocate: a std::bad_alloc is thrown through here too.
struct LastThrow {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    std::array<std::uintptr_t, kMaximumFrames> frames{};
    std::size_t count = 0;
};

// One per thread: the crash handler's only record of where things went wrong.
thread_local LastThrow lastThrow;

_Unwind_Reason_Code RecordFrame(_Unwind_Context* context, void*) {
    const std::uintptr_t address = _Unwind_GetIP(context);
    if (address == 0 || lastThrow.count >= lastThrow.frames.size())
        return _URC_END_OF_STACK;
    lastThrow.frames[lastThrow.count++] = address;
    return _URC_NO_REASON;
}

// The address of the thrown object itself, when it can be told: the throw recorded that address.
const void* HandledObject() {
    try {
        throw;
    } catch (const std::exception& error) {
        return dynamic_cast<const void*>(&error);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

CallStack ThrowSiteOfHandledException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type || !lastThrow.type || *type != *lastThrow.type)
        return {};
    const void* object = HandledObject();
    if (object && object != lastThrow.object)
        return {};
    // The first frame is the wrapper below, which is no part of the program's story.
    if (lastThrow.count < 2)
        return {};
    return CallStack(lastThrow.frames.begin() + 1, lastThrow.frames.begin() + lastThrow.count);
}

void PrepareThrowSiteRecording() {
    lastThrow.count = 0;
}

}  // namespace quillon::errorreport

extern "C" {

[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*));

[[noreturn]] void __wrap___cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using quillon::errorreport::lastThrow;
    lastThrow.object = object;
    lastThrow.type = type;
    lastThrow.count = 0;
    _Unwind_Backtrace(quillon::errorreport::RecordFrame, nullptr);
    __real___cxa_throw(object, type, destroy);
}
}
