#pragma once
// Opens the completion list some time after the trigger character is typed: typing it (re)starts a timer on the
// owner window, typing anything else first cancels it, and the owner opens its list when OnTimer says so.

#include <windows.h>

namespace quillon::editor {

class CompletionTrigger {
public:
    CompletionTrigger(HWND owner, UINT_PTR timerId, char triggerCharacter, unsigned delayMilliseconds);
    CompletionTrigger(const CompletionTrigger&) = delete;
    CompletionTrigger& operator=(const CompletionTrigger&) = delete;
    ~CompletionTrigger();

    void OnCharacterTyped(char cp1252Character);
    void Cancel();
    bool IsPending() const { return pending_; }
    // For the owner's WM_TIMER: true when the timer is this trigger's and the list should open now; the timer is
    // stopped then.
    bool OnTimer(UINT_PTR timerId);

private:
    HWND owner_;
    UINT_PTR timerId_;
    char triggerCharacter_;
    unsigned delayMilliseconds_;
    bool pending_ = false;
};

}  // namespace quillon::editor
