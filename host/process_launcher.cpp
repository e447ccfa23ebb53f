#include "host/process_launcher.h"

#include <optional>

#include "platform/system_error.h"

namespace quillon::host {
namespace {

constexpr char kDebugModeWarning[] =
    "Vous êtes en mode Debug : La détection de fin de compilation n'est pas détectée par ce mode. Appuyez sur Ok "
    "lorsque la compilation est terminée.";

// Counts a run for as long as it waits, whatever way its wait ends.
class ActiveRun {
public:
    explicit ActiveRun(int& count) : count_(count) { ++count_; }
    ActiveRun(const ActiveRun&) = delete;
    ActiveRun& operator=(const ActiveRun&) = delete;
    ~ActiveRun() { --count_; }

private:
    int& count_;
};

}  // namespace

bool ProcessLauncher::RunProgram(const std::wstring& commandLine, const std::filesystem::path& folder, bool visible) {
    if (commandLine.empty())
        return false;
    bool started = false;
    {
        const ActiveRun active(activeRuns_);
        std::optional<platform::Process> process;
        try {
            process.emplace(
                platform::Process::Start(commandLine, folder, visible ? std::nullopt : std::optional<WORD>(SW_HIDE)));
        } catch (const platform::SystemError&) {
            // Nothing is shown: the caller carries on as after a run.
        }
        if (process) {
            started = true;
            if (debugMode_) {
                prompts_.Message(ui::MessageKind::Warning, kDebugModeWarning, ui::MessageButtons::Ok);
            } else {
                // Sleeps until the process ends or a message arrives; no polling.
                process->WaitPumpingMessages(filter_);
            }
        }
    }
    if (activeRuns_ == 0 && allRunsEnded_)
        allRunsEnded_();
    return started;
}

}  // namespace quillon::host
