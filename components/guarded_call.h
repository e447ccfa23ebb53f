#pragma once
// Calls into a component's code with a net under it: a processor fault inside the call (an access violation, a
// division by zero, a stack overflow...) does not end the program. The call is abandoned where it faulted, the
// caller gets the report of the fault, and the program goes on. Faults only: a C++ exception of the component's
// own runtime is that runtime's business.

#include <functional>
#include <optional>

#include "core/errorreport/report.h"

namespace quillon::components {

// Runs `call` on a thread of its own and waits for it; the report of the fault when it faulted, nothing when it
// returned. A C++ exception that `call` lets out is thrown again here.
std::optional<errorreport::Report> CallGuarded(const std::function<void()>& call);

}  // namespace quillon::components
