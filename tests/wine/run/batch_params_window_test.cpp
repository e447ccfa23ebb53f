// The parameters window through AskBatchParameters: what it shows, what "&Appliquer" gives back and every way of
// cancelling it, driven from inside its modal loop.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "run/batch_params_window.h"
#include "tests/wine/run/window_test_support.h"
#include "tests/wine/support/dialog_steps.h"

namespace quillon::run {
namespace {

using run_windows_test::ClientSize;
using run_windows_test::OnDialogCaptioned;
using run_windows_test::OwnerWindow;
using run_windows_test::TextOf;

// These tests drive the modal parameters window from a callback and compare what it showed or
// returned once it has closed. Ask arms a DialogSteps driver for the caption below, then calls
// AskBatchParameters, which blocks until the callback ends the window. A callback therefore has to
// close the dialog as its last act. What it reads goes into locals captured by reference, because
// the controls no longer exist when the expectations run.
const std::wstring kCaption = L"Param\u00E8tres";

class BatchParamsWindowTest : public ::testing::Test {
protected:
    // The answer is empty when the window was cancelled, which differs from an empty string of
    // parameters.
    std::optional<std::string> Ask(const std::string& current, std::function<void(HWND)> act) {
        // The driver has to exist before the modal call below, since nothing after that call runs
        // while the window is open.
        const wine_test::DialogSteps driver({OnDialogCaptioned(kCaption, std::move(act))});
        std::optional<std::string> answer = AskBatchParameters(owner.Handle(), current);
        // Zero steps would mean that the call returned without the callback running, so the answer
        // would prove nothing about the window.
        EXPECT_EQ(driver.StepsRun(), 1u) << "the window was never seen open";
        return answer;
    }

    OwnerWindow owner;
};

TEST_F(BatchParamsWindowTest, ShowsTheCurrentParametersInTheDesignedWindow) {
    struct Seen {
        std::wstring header, intro, label, edit, cancel, apply;
        bool editFocused = false;
        bool applyIsDefault = false;
        bool labelBold = false;
        // Starts at -1 because 0 is the expected margin: a value that was never read cannot pass.
        LRESULT editMargins = -1;
        LRESULT notesMargins = -1;
        SIZE client{};
        bool centred = false;
        // Collects the captions too wide for their controls, each in brackets, so that one failure
        // names them all.
        std::wstring clipped;
    } seen;
    Ask("%1 \u00E9t\u00E9", [&](HWND dialog) {
        seen.header = TextOf(::GetDlgItem(dialog, TwndBatchParams::kHeaderId));
        seen.intro = TextOf(::GetDlgItem(dialog, 102));
        seen.label = TextOf(::GetDlgItem(dialog, 103));
        seen.edit = TextOf(::GetDlgItem(dialog, TwndBatchParams::kEditId));
        seen.cancel = TextOf(::GetDlgItem(dialog, TwndBatchParams::kCancelId));
        seen.apply = TextOf(::GetDlgItem(dialog, TwndBatchParams::kApplyId));
        seen.editFocused = ::GetFocus() == ::GetDlgItem(dialog, TwndBatchParams::kEditId);
        // DM_GETDEFID puts the button's id in the low word and a marker in the high word, so the
        // whole result would not equal the id.
        seen.applyIsDefault = LOWORD(::SendMessageW(dialog, DM_GETDEFID, 0, 0)) == TwndBatchParams::kApplyId;
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendDlgItemMessageW(dialog, 103, WM_GETFONT, 0, 0)), sizeof(font),
                     &font);
        seen.labelBold = font.lfWeight == FW_BOLD;
        // Left and right margins come packed in the low and high words: a result of 0 means that
        // both are zero.
        seen.editMargins = ::SendDlgItemMessageW(dialog, TwndBatchParams::kEditId, EM_GETMARGINS, 0, 0);
        seen.notesMargins = ::SendDlgItemMessageW(dialog, 105, EM_GETMARGINS, 0, 0);
        seen.client = ClientSize(dialog);
        seen.centred = run_windows_test::CentredOnScreen(dialog);
        for (const int id :
             {103, static_cast<int>(TwndBatchParams::kCancelId), static_cast<int>(TwndBatchParams::kApplyId)}) {
            if (!run_windows_test::TextFits(::GetDlgItem(dialog, id)))
                seen.clipped += L"[" + TextOf(::GetDlgItem(dialog, id)) + L"] ";
        }
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(seen.header, L"Param\u00E8tres envoy\u00E9s au fichier batch");
    EXPECT_EQ(seen.intro,
              L"Vous pouvez envoyer des param\u00E8tres \u00E0 votre batch en remplissant la zone de texte "
              L"ci-dessous :");
    EXPECT_EQ(seen.label, L"Param\u00E8tres :");
    EXPECT_EQ(seen.edit, L"%1 \u00E9t\u00E9");
    EXPECT_EQ(seen.cancel, L"A&nnuler");
    EXPECT_EQ(seen.apply, L"&Appliquer");
    EXPECT_TRUE(seen.editFocused);
    EXPECT_TRUE(seen.applyIsDefault);
    EXPECT_TRUE(seen.labelBold);
    EXPECT_EQ(seen.editMargins, 0) << "the texts sit against the boxes' borders";
    EXPECT_EQ(seen.notesMargins, 0) << "the texts sit against the boxes' borders";
    EXPECT_EQ(seen.client.cx, TwndBatchParams::kClientWidth);
    EXPECT_EQ(seen.client.cy, TwndBatchParams::kClientHeight);
    EXPECT_TRUE(seen.centred);
    EXPECT_EQ(seen.clipped, L"") << "texts cut short";
}

TEST_F(BatchParamsWindowTest, ApplyGivesTheTypedParametersAndEveryWayOfCancellingNothing) {
    // Buttons are clicked with sent messages, but Enter and Escape are posted to the edit box:
    // only messages taken from the queue pass through the modal loop, where a dialog's keyboard
    // handling sees them. A sent key would go straight to the edit control.
    const struct {
        const char* label;
        std::function<void(HWND)> finish;
        std::optional<std::string> expected;
    } cases[] = {
        {"&Appliquer",
         [](HWND dialog) { ::SendMessageW(::GetDlgItem(dialog, TwndBatchParams::kApplyId), BM_CLICK, 0, 0); },
         "deux \u00E9t\u00E9s"},
        {"Enter",
         [](HWND dialog) { ::PostMessageW(::GetDlgItem(dialog, TwndBatchParams::kEditId), WM_KEYDOWN, VK_RETURN, 1); },
         "deux \u00E9t\u00E9s"},
        {"A&nnuler",
         [](HWND dialog) { ::SendMessageW(::GetDlgItem(dialog, TwndBatchParams::kCancelId), BM_CLICK, 0, 0); },
         std::nullopt},
        {"Escape",
         [](HWND dialog) { ::PostMessageW(::GetDlgItem(dialog, TwndBatchParams::kEditId), WM_KEYDOWN, VK_ESCAPE, 1); },
         std::nullopt},
        {"close box", [](HWND dialog) { ::SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, std::nullopt},
    };
    // Each case opens its own window on "avant" and types over it before finishing. An applied
    // answer must therefore be the new text, and a cancelled one is neither the new text nor
    // "avant".
    for (const auto& c : cases) {
        const auto answer = Ask("avant", [&](HWND dialog) {
            ::SetDlgItemTextW(dialog, TwndBatchParams::kEditId, L"deux \u00E9t\u00E9s");
            c.finish(dialog);
        });
        EXPECT_EQ(answer, c.expected) << c.label << ": got " << answer.value_or("(nothing)");
    }
}

}  // namespace
}  // namespace quillon::run
