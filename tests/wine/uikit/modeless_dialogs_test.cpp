// The thread's list of modeless dialogs: a loop that calls only TranslateModelessDialogMessage gives a registered
// dialog its keys, and a dialog leaves the list with its window.

#include <windows.h>

#include <gtest/gtest.h>

#include "dialog_probe.h"
#include "uikit/dialog.h"
#include "uikit/modeless_dialogs.h"

namespace quillon::uikit {
namespace {

// IDOK is 1, so control ids that start at 100 cannot clash with the OK button's id.
enum : int { kFirstId = 100, kSecondId };

// clang-format off
constexpr DialogRow kRows[] = {
    {kFirstId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 10, 10, 150, 22},
    {kSecondId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 10, 40, 150, 22},
    {IDOK, kButton, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 85, 70, 75, 25},
};
// clang-format on

class TwoFields : public Dialog {
public:
    // Raised by OnCancel, so 1 means that a single Escape produced exactly one cancel.
    int cancels = 0;
    // Starts out true, so the false that the modal test expects can only come from OnInit having
    // run.
    bool registeredAtInit = true;

protected:
    // The style leaves out WS_VISIBLE: CreateModeless gives a hidden window, and the second test
    // relies on that for its "hidden" check before it calls ShowWindow.
    DialogLayout Layout() const override {
        return {"Deux champs", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 170, 105, kRows};
    }
    // Samples the list while the dialog is still being created, a moment that the tests cannot
    // observe from outside.
    bool OnInit() override {
        registeredAtInit = IsModelessDialogRegistered(Handle());
        return true;
    }
    // Counts first, then ends the dialog: for a modeless one End destroys the window, for a modal
    // one it makes ShowModal return IDCANCEL.
    void OnCancel() override {
        ++cancels;
        End(IDCANCEL);
    }
};

// The main loop reduced to the one call.
void Pump() {
    MSG message;
    // PeekMessageW returns false on an empty queue, so the loop handles what was posted and
    // returns instead of blocking the test as GetMessageW would.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // A message that the call took has already been processed; dispatching it as well would
        // deliver the key twice.
        if (TranslateModelessDialogMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Posts rather than sends, because a sent message goes straight to the window procedure and never
// passes through Pump. The 1 is a repeat count of one; 0xC0000001 adds bits 30 and 31, which mark
// a key that was down and is now released.
void PostKey(HWND target, UINT key) {
    ::PostMessageW(target, WM_KEYDOWN, key, 1);
    ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

TEST(ModelessDialogs, KeysReachARegisteredDialogThroughTheOneCallUntilItsWindowIsGone) {
    TwoFields dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    // Kept in a local because the checks after Escape need the old handle value.
    const HWND window = dialog.Handle();
    EXPECT_TRUE(dialog.registeredAtInit) << "registered before its own OnInit runs";
    EXPECT_TRUE(IsModelessDialogRegistered(window));
    ::ShowWindow(window, SW_SHOW);
    ::SetForegroundWindow(window);

    ::SetFocus(dialog.Item(kFirstId));
    PostKey(dialog.Item(kFirstId), VK_TAB);
    Pump();
    EXPECT_EQ(::GetFocus(), dialog.Item(kSecondId)) << "Tab went through the dialog manager";

    // The key goes to the edit control, not to the dialog, so the list has to find the dialog that
    // contains the message's window.
    PostKey(dialog.Item(kSecondId), VK_ESCAPE);
    Pump();
    EXPECT_EQ(dialog.cancels, 1) << "Escape became the dialog's Cancel";
    EXPECT_FALSE(::IsWindow(window)) << "Cancel ends a modeless dialog";
    EXPECT_FALSE(IsModelessDialogRegistered(window)) << "unregistered at WM_NCDESTROY";

    // A message can outlive its window; with the dialog gone from the list, nothing may claim it.
    MSG stale{window, WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_FALSE(TranslateModelessDialogMessage(stale));
}

TEST(ModelessDialogs, OnlyAShownRegisteredDialogContainingTheMessagesWindowTakesIt) {
    TwoFields dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    const HWND field = dialog.Item(kFirstId);
    // Built by hand and passed directly to the call, so no queue, focus or foreground state
    // affects the answer.
    MSG tab{field, WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_FALSE(TranslateModelessDialogMessage(tab)) << "hidden";

    ::ShowWindow(dialog.Handle(), SW_SHOW);
    // The same message as before: visibility is the one thing that changed between the two
    // answers.
    EXPECT_TRUE(TranslateModelessDialogMessage(tab)) << "shown";

    // Created visible, so the refusal below comes from its not being registered and not from its
    // being hidden.
    const HWND outside = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                           nullptr, ::GetModuleHandleW(nullptr), nullptr);
    MSG elsewhere{outside, WM_KEYDOWN, VK_TAB, 1, 0, {}};
    EXPECT_FALSE(TranslateModelessDialogMessage(elsewhere)) << "a window of no registered dialog";

    // A window made by other means registers its handle itself.
    RegisterModelessDialog(outside);
    // The second registration must add nothing, otherwise the single unregistration below would
    // leave an entry behind.
    RegisterModelessDialog(outside);
    EXPECT_TRUE(IsModelessDialogRegistered(outside));
    UnregisterModelessDialog(outside);
    EXPECT_FALSE(IsModelessDialogRegistered(outside)) << "registered twice, one entry";
    ::DestroyWindow(outside);

    // Destroyed with DestroyWindow instead of End, to show that leaving the list depends on the
    // window's destruction and not on the dialog's own closing path.
    const HWND window = dialog.Handle();
    ::DestroyWindow(window);
    EXPECT_FALSE(IsModelessDialogRegistered(window)) << "destroyed by someone else";
}

TEST(ModelessDialogs, AModalDialogKeepsToItsOwnLoop) {
    TwoFields dialog;
    // ShowModal blocks until the dialog ends, so the probe has to be in place beforehand; its step
    // presses Escape from inside the modal loop.
    testing::DialogProbe probe({[](HWND) { testing::PressKey(::GetFocus(), VK_ESCAPE); }});
    EXPECT_EQ(dialog.ShowModal(nullptr), IDCANCEL);
    EXPECT_FALSE(dialog.registeredAtInit);
}

}  // namespace
}  // namespace quillon::uikit
