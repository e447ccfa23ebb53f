#pragma once
// Facts about the system and the process that help to understand an error report.

#include "core/errorreport/report.h"

namespace quillon::errorreport {

// Windows version (the real one, not the one the compatibility layer shows), physical memory, and every
// module loaded in the process with its address range and file version.
SystemFacts CollectSystemFacts();

LocalTime CurrentLocalTime();

}  // namespace quillon::errorreport
