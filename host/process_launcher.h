#pragma once
// RunProgram: every run of a batch ends here. It starts a command line in a folder and keeps the calling thread's
// windows alive until the process has ended. Runs nest: a run command used during a wait runs its own RunProgram
// inside the first one. It deletes nothing: each run command removes the wrapper it created itself, so that one run
// never takes away the file another is still executing.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "core/ui/prompts.h"
#include "platform/process.h"

namespace quillon::host {

class ProcessLauncher {
public:
    explicit ProcessLauncher(ui::Prompts& prompts) : prompts_(prompts) {}

    // The "/debug" switch: the end of a run is then left to the user, who closes a warning.
    void SetDebugMode(bool on) { debugMode_ = on; }
    // Messages taken from the queue during a wait go through this filter first (the main window's shortcuts).
    void SetMessageFilter(platform::MessageFilter filter) { filter_ = std::move(filter); }
    // Called when the last waiting run has ended (a close asked for meanwhile is carried out then).
    void SetAllRunsEnded(std::function<void()> callback) { allRunsEnded_ = std::move(callback); }

    // True when the process could be started. An empty command line returns false at once.
    // A hidden run asks for the process's first window to be hidden.
    bool RunProgram(const std::wstring& commandLine, const std::filesystem::path& folder, bool visible);

    // How many runs are waiting, the nested ones included.
    int ActiveRuns() const { return activeRuns_; }

private:
    ui::Prompts& prompts_;
    platform::MessageFilter filter_;
    std::function<void()> allRunsEnded_;
    bool debugMode_ = false;
    int activeRuns_ = 0;
};

}  // namespace quillon::host
