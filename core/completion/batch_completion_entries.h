#pragma once
// The editor's completion list for batch files: commands of the batch language, of MS-DOS and of Windows NT, the
// command separators of NT, and the usual environment variables, each with a short French description.

#include <vector>

#include "core/completion/completion_entry.h"

namespace quillon::completion {

// In the order the list shows them; texts are CP1252.
std::vector<CompletionEntry> BatchCompletionEntries();

}  // namespace quillon::completion
