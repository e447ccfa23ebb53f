/*
 * Checks that a typed trigger character asks for completion once after a delay, and that another
 * character or a cancel prevents it. A window passes its WM_TIMER messages to the trigger and
 * counts those it accepts, so the tests must pump messages for time to have an effect.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "editor/completion_trigger.h"
#include "uikit/window.h"

namespace quillon::editor {
namespace {

constexpr wchar_t kClass[] = L"QuillonCompletionTriggerOwner";
constexpr UINT_PTR kTimerId = 7;

class TimerOwner : public uikit::Window {
public:
    TimerOwner() {
        RegisterWindowClass(kClass);
        uikit::WindowCreation creation;
        creation.className = kClass;
        Create(creation);
        trigger = std::make_unique<CompletionTrigger>(Handle(), kTimerId, '.', 30);
    }
    std::unique_ptr<CompletionTrigger> trigger;
    int opens = 0;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) override {
        // The trigger is created after the window and is null until then. Timers it does not
        // accept are left unhandled.
        if (message == WM_TIMER && trigger && trigger->OnTimer(wParam)) {
            ++opens;
            return true;
        }
        return false;
    }
};

// Waits for messages (never spinning) for about `milliseconds`.
void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    }
}

TEST(CompletionTrigger, OpensOnceAfterTheDelayWhenTheTriggerCharacterIsTyped) {
    TimerOwner owner;
    owner.trigger->OnCharacterTyped('.');
    EXPECT_TRUE(owner.trigger->IsPending());
    PumpFor(300);
    EXPECT_EQ(owner.opens, 1) << "the timer fires once, then stops";
    EXPECT_FALSE(owner.trigger->IsPending());
}

TEST(CompletionTrigger, AnotherCharacterOrCancelBeforeTheDelayStopsIt) {
    TimerOwner owner;
    owner.trigger->OnCharacterTyped('.');
    owner.trigger->OnCharacterTyped('e');
    EXPECT_FALSE(owner.trigger->IsPending());
    owner.trigger->OnCharacterTyped('.');
    owner.trigger->Cancel();
    PumpFor(200);
    EXPECT_EQ(owner.opens, 0);
}

TEST(CompletionTrigger, IgnoresOtherTimersOfTheOwner) {
    TimerOwner owner;
    // A WM_TIMER already queued can arrive after its timer was stopped, so the right id alone must
    // not open the list.
    EXPECT_FALSE(owner.trigger->OnTimer(kTimerId)) << "nothing pending";
    owner.trigger->OnCharacterTyped('.');
    EXPECT_FALSE(owner.trigger->OnTimer(kTimerId + 1));
    EXPECT_TRUE(owner.trigger->IsPending());
}

}  // namespace
}  // namespace quillon::editor
