// The safety net for text that was never saved: the recovery copy written after an idle time and when the Windows
// session ends, and offered back at the next start when the program did not end normally.

#include <chrono>
#include <exception>
#include <string>

#include "core/ui/prompts.h"
#include "documents/document_commands.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/wide.h"

namespace quillon::documents {

void DocumentCommands::OnRecoveryTimer() {
    ::KillTimer(host_.Owner(), kRecoveryTimer);
    const bool modified = host_.Editor().IsModified();
    if (recoverySchedule_.Due(RecoverySchedule::Clock::now(), modified)) {
        WriteRecoveryCopy();
    } else if (recoverySchedule_.Pending(modified)) {
        // A timer may come a little early: look again shortly.
        ::SetTimer(host_.Owner(), kRecoveryTimer, 1000, nullptr);
    }
}

void DocumentCommands::WriteRecoveryCopy() {
    if (!recoverySchedule_.Pending(host_.Editor().IsModified()))
        return;
    try {
        const std::string path =
            host_.File().IsUntitled() ? std::string() : platform::Narrow(host_.File().Path().native());
        recovery_.Write(RecoveryCopyText({path, host_.Editor().Document().SaveBytes()}));
        recoverySchedule_.Written();
    } catch (const std::exception&) {
        // A safety net that cannot be written must not get in the way of the user's work.
    }
}

void DocumentCommands::DiscardRecoveryCopy() {
    ::KillTimer(host_.Owner(), kRecoveryTimer);
    recoverySchedule_.Reset();
    recovery_.Remove();
}

void DocumentCommands::OfferRecoveredDocument() {
    const auto copy = recovery_.FindAbandoned();
    if (!copy)
        return;
    const host::CurrentFile file =
        copy->document.path.empty() ? host::CurrentFile() : host::CurrentFile(platform::Widen(copy->document.path));
    const ui::MessageAnswer answer = host_.Prompts().Message(
        ui::MessageKind::Confirmation, RecoveryQuestion(platform::Narrow(platform::ToWide(file.DisplayName()))),
        ui::MessageButtons::YesNo);
    if (answer == ui::MessageAnswer::Yes) {
        // The current document is the one this start loaded, unmodified: nothing of it is lost.
        host_.ReplaceDocument(copy->document.bytes, file);
        PreserveErrors(false);
        // Not saved yet: the title says so, and Save compares with the file on disk first.
        host_.Editor().SetModified(true);
        // This window's own copy takes over before the old one goes.
        recoverySchedule_.TextChanged(RecoverySchedule::Clock::now());
        WriteRecoveryCopy();
    }
    RecoveryStore::Delete(*copy);
}

}  // namespace quillon::documents
