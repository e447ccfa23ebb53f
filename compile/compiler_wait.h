#pragma once
// The wait for the outside compiler: it ends as soon as the compiler's process does, or when the time it is given
// has passed, and the calling thread's windows stay alive and painted meanwhile.

#include <windows.h>

#include <chrono>

#include "platform/process.h"

namespace quillon::compile {

// True when `process` ended within `limit`. Messages taken from the queue meanwhile go through `filter` first.
bool WaitForProcessWithin(HANDLE process, std::chrono::milliseconds limit, const platform::MessageFilter& filter);

}  // namespace quillon::compile
