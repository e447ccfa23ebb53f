/*
 * Runs at most one timer on the owner window; pending_ says whether it is set, and each way of
 * ending the wait goes through Cancel.
 */
#include "editor/completion_trigger.h"

namespace quillon::editor {

CompletionTrigger::CompletionTrigger(HWND owner, UINT_PTR timerId, char triggerCharacter, unsigned delayMilliseconds)
    : owner_(owner), timerId_(timerId), triggerCharacter_(triggerCharacter), delayMilliseconds_(delayMilliseconds) {}

CompletionTrigger::~CompletionTrigger() {
    Cancel();
}

void CompletionTrigger::OnCharacterTyped(char cp1252Character) {
    if (cp1252Character != triggerCharacter_) {
        Cancel();
        return;
    }
    // Setting a timer id already in use on this window replaces that timer, so a repeated trigger
    // character starts the full delay again.
    pending_ = ::SetTimer(owner_, timerId_, delayMilliseconds_, nullptr) != 0;
}

void CompletionTrigger::Cancel() {
    if (pending_)
        ::KillTimer(owner_, timerId_);
    pending_ = false;
}

bool CompletionTrigger::OnTimer(UINT_PTR timerId) {
    // A WM_TIMER already queued when the timer was killed still arrives; pending_ turns it away.
    if (timerId != timerId_ || !pending_)
        return false;
    Cancel();
    return true;
}

}  // namespace quillon::editor
