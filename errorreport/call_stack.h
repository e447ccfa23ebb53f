#pragma once
// Call stacks as return addresses, and their translation into module+offset frames.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "core/errorreport/report.h"

namespace quillon::errorreport {

class SymbolSession;

// Return addresses, innermost first.
using CallStack = std::vector<std::uintptr_t>;

constexpr std::size_t kMaximumFrames = 64;

// The stack of the calling thread, from the caller of this function outwards. It follows the unwind tables of
// our own code, so it stops at the first system frame that has none.
CallStack CaptureCallStack();

// The stack of a thread stopped by a structured exception, from the faulting instruction outwards.
CallStack WalkStack(const CONTEXT& context, const SymbolSession& symbols);

// Module name and offset for every address; symbol names where the session can give them.
std::vector<StackFrame> ResolveFrames(const CallStack& stack, const SymbolSession& symbols);

}  // namespace quillon::errorreport
