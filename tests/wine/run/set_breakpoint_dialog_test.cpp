// The breakpoint dialog, driven from inside its modal loop as a user would: radio clicks, typed code, buttons.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "run/set_breakpoint_dialog.h"
#include "tests/wine/run/window_test_support.h"
#include "tests/wine/support/dialog_steps.h"

namespace quillon::run {
namespace {

using run_windows_test::ClientSize;
using run_windows_test::OnDialogCaptioned;
using run_windows_test::OwnerWindow;
using run_windows_test::TextOf;

// The caption tells the driver which dialog to act on. Unlike the title label inside the dialog it
// carries no line number, so one constant serves every test here.
const std::wstring kCaption = L"Poser un point d'arr\u00EAt";

HWND Control(HWND dialog, int id) {
    return ::GetDlgItem(dialog, id);
}

bool Checked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// BM_CLICK is sent, not posted, so the button has told the dialog about the click before this
// returns. That is why callers may read the resulting state on the very next line.
void Click(HWND dialog, int id) {
    ::SendMessageW(Control(dialog, id), BM_CLICK, 0, 0);
}

class SetBreakpointDialogTest : public ::testing::Test {
protected:
    // Opens the dialog for `line`, runs `act` on it while it is open, and returns what AskBreakpoint gave.
    std::optional<Breakpoint> Ask(std::size_t line, const Breakpoint* current, std::function<void(HWND)> act) {
        // The driver has to exist before AskBreakpoint is called, because that call does not
        // return until the dialog is closed. For the same reason `act` must end by closing the
        // dialog.
        const wine_test::DialogSteps driver({OnDialogCaptioned(kCaption, std::move(act))});
        std::optional<Breakpoint> answer = AskBreakpoint(owner.Handle(), line, current);
        // Catches an answer that came back without `act` having run. It is an EXPECT because
        // gtest's ASSERT macros need a function returning void.
        EXPECT_EQ(driver.StepsRun(), 1u) << "the dialog was never seen open";
        return answer;
    }

    // gtest builds a new fixture for each test, so the calls to Ask within one test share this
    // owner, while separate tests do not.
    OwnerWindow owner;
};

TEST_F(SetBreakpointDialogTest, OpensWithItsTextsTheFirstChoiceAndTheDesignedFrame) {
    // Everything is read while the dialog is open and checked after it has closed, when its
    // controls no longer exist. Several defaults are the failing value (codeEnabled true,
    // codeMargins -1, ownerEnabled true), so a field that was never filled in does not pass by
    // accident.
    struct Seen {
        std::wstring title, question, choices[4], cancel, place, code;
        bool checked[4] = {};
        bool codeEnabled = true;
        bool placeIsDefault = false;
        LRESULT codeMargins = -1;
        SIZE client{};
        LONG_PTR style = 0;
        bool centred = false;
        bool ownerEnabled = true;
        std::wstring clipped;
    } seen;
    const auto answer = Ask(6, nullptr, [&](HWND dialog) {
        seen.title = TextOf(Control(dialog, TSetBkp::kTitleId));
        seen.question = TextOf(Control(dialog, TSetBkp::kQuestionId));
        const int choices[] = {TSetBkp::kShowLineId, TSetBkp::kPauseId, TSetBkp::kListVariablesId, TSetBkp::kRunCodeId};
        for (int i = 0; i < 4; ++i) {
            seen.choices[i] = TextOf(Control(dialog, choices[i]));
            seen.checked[i] = Checked(dialog, choices[i]);
        }
        seen.cancel = TextOf(Control(dialog, TSetBkp::kCancelId));
        seen.place = TextOf(Control(dialog, TSetBkp::kPlaceId));
        seen.code = TextOf(Control(dialog, TSetBkp::kCodeId));
        seen.codeEnabled = ::IsWindowEnabled(Control(dialog, TSetBkp::kCodeId)) != FALSE;
        // The result packs the left margin in the low word and the right margin in the high word,
        // so the single comparison with 0 below covers both.
        seen.codeMargins = ::SendMessageW(Control(dialog, TSetBkp::kCodeId), EM_GETMARGINS, 0, 0);
        // The high word of the reply is the DC_HASDEFID flag, so only the low word is compared
        // with the button's id.
        seen.placeIsDefault = LOWORD(::SendMessageW(dialog, DM_GETDEFID, 0, 0)) == TSetBkp::kPlaceId;
        seen.client = ClientSize(dialog);
        seen.style = ::GetWindowLongPtrW(dialog, GWL_STYLE);
        seen.centred = run_windows_test::CentredOnScreen(dialog);
        // This has to be read inside the modal loop: a modal dialog disables its owner only for as
        // long as it is open.
        seen.ownerEnabled = ::IsWindowEnabled(owner.Handle()) != FALSE;
        // Each text that does not fit is added to one string, so a single failure names all of
        // them. The code box is left out, as it holds input and not a fixed label.
        for (const int id : {TSetBkp::kTitleId, TSetBkp::kQuestionId, TSetBkp::kShowLineId, TSetBkp::kPauseId,
                             TSetBkp::kListVariablesId, TSetBkp::kRunCodeId, TSetBkp::kCancelId, TSetBkp::kPlaceId}) {
            if (!run_windows_test::TextFits(Control(dialog, id)))
                seen.clipped += L"[" + TextOf(Control(dialog, id)) + L"] ";
        }
        // Places without touching a radio button, so the answer checked at the end shows what the
        // preselected choice gives.
        Click(dialog, TSetBkp::kPlaceId);
    });

    EXPECT_EQ(seen.title, L"Poser un point d'arr\u00EAt ligne 7") << "the 0-based line 6 is shown as line 7";
    EXPECT_EQ(seen.question, L"Que souhaitez vous faire lorsque ce point sera atteint ?");
    EXPECT_EQ(seen.choices[0], L"Afficher la valeur de la ligne");
    EXPECT_EQ(seen.choices[1], L"Mettre le batch en pause (pressez une touche pour continuer)");
    EXPECT_EQ(seen.choices[2], L"Afficher la liste des variables d\u00E9clar\u00E9es \u00E0 ce point");
    EXPECT_EQ(seen.choices[3], L"Ex\u00E9cuter le code suivant :");
    EXPECT_TRUE(seen.checked[0]);
    EXPECT_FALSE(seen.checked[1] || seen.checked[2] || seen.checked[3]);
    EXPECT_EQ(seen.cancel, L"&Annuler");
    EXPECT_EQ(seen.place, L"&Poser ce point d'arr\u00EAt");
    EXPECT_TRUE(seen.placeIsDefault);
    EXPECT_EQ(seen.code, L"");
    EXPECT_FALSE(seen.codeEnabled) << "the code box waits for the last choice";
    EXPECT_EQ(seen.codeMargins, 0) << "the code sits against the box's border";
    EXPECT_EQ(seen.client.cx, TSetBkp::kClientWidth);
    EXPECT_EQ(seen.client.cy, TSetBkp::kClientHeight);
    EXPECT_NE(seen.style & WS_SYSMENU, 0);
    EXPECT_EQ(seen.style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
    EXPECT_TRUE(seen.centred);
    EXPECT_FALSE(seen.ownerEnabled) << "the dialog is modal";
    EXPECT_EQ(seen.clipped, L"") << "texts cut short";

    // An ASSERT, because the lines after it dereference the answer.
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->line, 6u);
    EXPECT_EQ(answer->action, BreakpointAction::ShowLine);
    EXPECT_EQ(answer->code, "");
}

TEST_F(SetBreakpointDialogTest, EachChoiceGivesItsAction) {
    struct Case {
        int radio;
        BreakpointAction action;
    };
    const Case cases[] = {
        {TSetBkp::kShowLineId, BreakpointAction::ShowLine},
        {TSetBkp::kPauseId, BreakpointAction::Pause},
        {TSetBkp::kListVariablesId, BreakpointAction::ListVariables},
        {TSetBkp::kRunCodeId, BreakpointAction::RunCode},
    };
    // From a breakpoint that runs code, so that every choice is a change and the code box goes off again.
    const Breakpoint current{0, BreakpointAction::RunCode, "echo avant"};
    for (const Case& c : cases) {
        bool codeEnabled = false;
        // Each round opens a new dialog from the same breakpoint. In the RunCode round the click
        // lands on the radio button that is already checked, and the code box stays enabled.
        const auto answer = Ask(0, &current, [&](HWND dialog) {
            Click(dialog, c.radio);
            codeEnabled = ::IsWindowEnabled(Control(dialog, TSetBkp::kCodeId)) != FALSE;
            Click(dialog, TSetBkp::kPlaceId);
        });
        ASSERT_TRUE(answer) << c.radio;
        EXPECT_EQ(answer->action, c.action) << c.radio;
        EXPECT_EQ(codeEnabled, c.action == BreakpointAction::RunCode) << c.radio;
        // For Pause, for example, the dialog was opened with "echo avant" and still answers with
        // an empty code.
        EXPECT_EQ(answer->code, c.action == BreakpointAction::RunCode ? "echo avant" : "")
            << "only the code choice keeps the code";
    }
}

TEST_F(SetBreakpointDialogTest, TypedCodeComesBackAsCp1252LinesJoinedByCrLf) {
    const auto answer = Ask(2, nullptr, [&](HWND dialog) {
        // The code box is disabled until this choice is made, so the click comes before the focus
        // and the typing.
        Click(dialog, TSetBkp::kRunCodeId);
        const HWND code = Control(dialog, TSetBkp::kCodeId);
        // Typed as a user would: characters and the Enter key, which the code box keeps for itself.
        ::SetFocus(code);
        // Messages sent straight to the control skip TranslateMessage, which would normally derive
        // WM_CHAR from a key press. Each character is therefore sent as WM_CHAR, and Enter as both
        // WM_KEYDOWN and the '\r' character.
        for (const wchar_t c : std::wstring(L"echo \u00E9t\u00E9 \u20AC"))
            ::SendMessageW(code, WM_CHAR, c, 1);
        ::SendMessageW(code, WM_KEYDOWN, VK_RETURN, 1);
        ::SendMessageW(code, WM_CHAR, L'\r', 1);
        for (const wchar_t c : std::wstring(L"set X=1"))
            ::SendMessageW(code, WM_CHAR, c, 1);
        // A pasted lone line feed is a line break as well.
        ::SendMessageW(code, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        ::SendMessageW(code, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"\npause"));
        Click(dialog, TSetBkp::kPlaceId);
    });
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->action, BreakpointAction::RunCode);
    EXPECT_EQ(answer->line, 2u);
    // In code page 1252, U+00E9 becomes the byte E9 and U+20AC the byte 80. The typed Enter and
    // the pasted lone "\n" both come back as "\r\n".
    EXPECT_EQ(answer->code, "echo \xE9t\xE9 \x80\r\nset X=1\r\npause");
}

TEST_F(SetBreakpointDialogTest, CurrentBreakpointIsPreselected) {
    // The last code mixes a lone "\n" and a lone "\r" to exercise both conversions. Its literal is
    // split after \xE9 because the "b" of "but" is a hex digit and would otherwise be read as part
    // of the escape.
    const Breakpoint cases[] = {
        {4, BreakpointAction::Pause, ""},
        {4, BreakpointAction::ListVariables, ""},
        {4, BreakpointAction::RunCode,
         "echo d\xE9"
         "but\nset Y=2\rpause"},
    };
    // Runs parallel to `cases`: entry i is the radio button expected for breakpoint i, so the two
    // arrays must keep the same order.
    const int radios[] = {TSetBkp::kPauseId, TSetBkp::kListVariablesId, TSetBkp::kRunCodeId};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        bool checked = false;
        std::wstring code;
        bool codeEnabled = false;
        const auto answer = Ask(4, &cases[i], [&](HWND dialog) {
            checked = Checked(dialog, radios[i]);
            code = TextOf(Control(dialog, TSetBkp::kCodeId));
            codeEnabled = ::IsWindowEnabled(Control(dialog, TSetBkp::kCodeId)) != FALSE;
            Click(dialog, TSetBkp::kPlaceId);
        });
        EXPECT_TRUE(checked) << i;
        EXPECT_EQ(codeEnabled, cases[i].action == BreakpointAction::RunCode) << i;
        ASSERT_TRUE(answer) << i;
        EXPECT_EQ(answer->action, cases[i].action) << i;
        if (cases[i].action == BreakpointAction::RunCode) {
            EXPECT_EQ(code, L"echo d\u00E9but\r\nset Y=2\r\npause") << "shown with the edit box's own breaks";
            // Placing without an edit still changes the stored text: the lone "\n" and "\r" given
            // in `cases` come back as "\r\n".
            EXPECT_EQ(answer->code,
                      "echo d\xE9"
                      "but\r\nset Y=2\r\npause");
        }
    }
}

TEST_F(SetBreakpointDialogTest, PlacingEndsWithOneAndEveryWayOfCancellingWithTwoAndNothing) {
    struct Way {
        const char* label;
        std::function<void(HWND)> cancel;
        INT_PTR result;
    };
    // Escape is posted while the others are sent: the key has to pass through the modal loop's
    // queue for the dialog manager to turn it into a cancel. Sent directly, it would reach only
    // the radio button.
    const Way ways[] = {
        {"Annuler", [](HWND dialog) { Click(dialog, TSetBkp::kCancelId); }, 2},
        {"close box", [](HWND dialog) { ::SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2},
        {"Escape", [](HWND dialog) { ::PostMessageW(Control(dialog, TSetBkp::kPauseId), WM_KEYDOWN, VK_ESCAPE, 1); },
         2},
        {"Poser", [](HWND dialog) { Click(dialog, TSetBkp::kPlaceId); }, 1},
    };
    for (const Way& way : ways) {
        // Pause is picked first, so that a cancelled dialog has a changed choice to discard.
        const auto act = [&](HWND dialog) {
            Click(dialog, TSetBkp::kPauseId);
            way.cancel(dialog);
        };
        // The dialog is built directly here because AskBreakpoint does not give out the modal
        // result. Each way of closing therefore runs twice, once for the number and once for the
        // optional.
        TSetBkp dialog(3, nullptr);
        {
            // The inner block ends this driver before Ask creates its own, so two drivers never
            // wait for the same caption at once.
            const wine_test::DialogSteps driver({OnDialogCaptioned(kCaption, act)});
            EXPECT_EQ(dialog.ShowModal(owner.Handle()), way.result) << way.label;
        }
        const auto answer = Ask(3, nullptr, act);
        EXPECT_EQ(answer.has_value(), way.result == 1) << way.label;
    }
}

}  // namespace
}  // namespace quillon::run
