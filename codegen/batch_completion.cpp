#include "codegen/batch_completion.h"

#include "core/completion/batch_completion_entries.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"

namespace quillon::codegen {

bool BatchCompletion::CreateWindows() {
    // The editor's default settings are the list's: Ctrl+Space, "." then one second, 8 rows of 650 pixels.
    host_.Editor().SetCompletion(completion::CompletionList(completion::BatchCompletionEntries()));
    return true;
}

}  // namespace quillon::codegen
