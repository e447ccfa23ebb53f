/*
 * Gets return addresses in two ways and turns them into frames. CaptureCallStack lets the
 * compiler's unwinder call CollectFrame for each frame of the running thread, while WalkStack
 * starts from saved registers and steps with the dbghelp library. ResolveFrames takes the
 * addresses of either one and looks up module, offset and symbol for each.
 */
#include "errorreport/call_stack.h"

#include <dbghelp.h>
#include <unwind.h>

#include <filesystem>

#include "errorreport/symbol_session.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

struct UnwindState {
    CallStack* stack;
    int framesToSkip;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument) {
    auto* state = static_cast<UnwindState*>(argument);
    if (state->framesToSkip > 0) {
        --state->framesToSkip;
        return _URC_NO_REASON;
    }
    const std::uintptr_t address = _Unwind_GetIP(context);
    // Any reason code other than _URC_NO_REASON ends the backtrace, so a null address or a full
    // list stops it here.
    if (address == 0 || state->stack->size() >= kMaximumFrames)
        return _URC_END_OF_STACK;
    state->stack->push_back(address);
    return _URC_NO_REASON;
}

std::string ModuleFileName(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameW(module, path, MAX_PATH);
    return platform::Narrow(std::filesystem::path(std::wstring_view(path, length)).filename().wstring());
}

}  // namespace

CallStack CaptureCallStack() {
    CallStack stack;
    // With the full capacity reserved, push_back in CollectFrame does not allocate while the
    // unwinder is running.
    stack.reserve(kMaximumFrames);
    // This function itself is the first frame the unwinder reports.
    UnwindState state{&stack, 1};
    _Unwind_Backtrace(CollectFrame, &state);
    return stack;
}

CallStack WalkStack(const CONTEXT& context, const SymbolSession& symbols) {
    CallStack stack;
    // The two Sym callbacks passed to StackWalk64 need an initialised symbol session; without one
    // the caller gets an empty stack and has to supply an address itself.
    if (!symbols.IsReady())
        return stack;
    CONTEXT scratch = context;  // the walk updates the registers it is given
    STACKFRAME64 frame{};
#ifdef _WIN64
    constexpr DWORD kMachine = IMAGE_FILE_MACHINE_AMD64;
    frame.AddrPC.Offset = context.Rip;
    frame.AddrFrame.Offset = context.Rbp;
    frame.AddrStack.Offset = context.Rsp;
#else
    constexpr DWORD kMachine = IMAGE_FILE_MACHINE_I386;
    frame.AddrPC.Offset = context.Eip;
    frame.AddrFrame.Offset = context.Ebp;
    frame.AddrStack.Offset = context.Esp;
#endif
    frame.AddrPC.Mode = AddrModeFlat;
    frame.AddrFrame.Mode = AddrModeFlat;
    frame.AddrStack.Mode = AddrModeFlat;
    // The frame limit also ends the walk when a damaged stack would keep yielding frames.
    while (stack.size() < kMaximumFrames &&
           ::StackWalk64(kMachine, ::GetCurrentProcess(), ::GetCurrentThread(), &frame, &scratch,
                         nullptr, ::SymFunctionTableAccess64, ::SymGetModuleBase64, nullptr)) {
        if (frame.AddrPC.Offset == 0)
            break;
        stack.push_back(static_cast<std::uintptr_t>(frame.AddrPC.Offset));
    }
    return stack;
}

std::vector<StackFrame> ResolveFrames(const CallStack& stack, const SymbolSession& symbols) {
    std::vector<StackFrame> frames;
    frames.reserve(stack.size());
    for (const std::uintptr_t address : stack) {
        StackFrame frame;
        frame.address = address;
        HMODULE module = nullptr;
        // The flags make the call read its name argument as an address inside the module and leave
        // the module's reference count alone, so no FreeLibrary is due. An address in no module
        // keeps the frame's default module and offset.
        if (::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(address), &module)) {
            frame.module = ModuleFileName(module);
            // A module handle is its load address: 0x401234 in a module loaded at 0x400000 gives
            // offset 0x1234, which stays the same wherever the module is loaded.
            frame.offset = address - reinterpret_cast<std::uintptr_t>(module);
        }
        // A return address points just after its call, which may already be the next function.
        frame.symbol = symbols.NameAt(address > 0 ? address - 1 : address);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace quillon::errorreport
