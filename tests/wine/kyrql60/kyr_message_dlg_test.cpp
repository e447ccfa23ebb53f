// The message dialog through the library's exports, as the environment and foreign programs call it.

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include <cstring>
#include <string>

#include "kyr_test_support.h"
#include "platform/wide.h"

namespace quillon::sharedlib::testing {
namespace {

// Control ids of the dialog, as laid out by the library.
constexpr int kScrollBoxId = 100;
constexpr int kNeverPromptId = 101;
constexpr int kActionId = 102;
constexpr int kContinueId = 103;
constexpr int kCancelId = 104;
constexpr int kDetailsId = 105;
constexpr int kTitleId = 106;

// A test takes a record from Defaults(), changes the fields it is about and passes it to Show()
// with a list of steps. The library's call blocks while the dialog is open, so the checks on its
// windows sit in the steps, and the last step closes it so that Show() can return.
class KyrMessageDlgTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test calls through a null
    // export pointer.
    void SetUp() override { ASSERT_TRUE(Library().Complete()) << "KyrQl60.dll or one of its exports is missing"; }

    static KyrMsgInfoIn Defaults() {
        KyrMsgInfoIn info;
        // Filled with 0xCD first, so a field the export does not write keeps a value that is
        // neither null nor zero and fails the checks on the defaults.
        std::memset(&info, 0xCD, sizeof(info));
        Library().KyrInitKyrMsgInfoIn(&info);
        return info;
    }

    // Shows the dialog while `steps` run inside its modal loop.
    static KyrMsgInfoOut Show(const KyrMsgInfoIn& info, std::vector<ModalDriver::Step> steps, HWND owner = nullptr) {
        // The driver has to exist before the call, since KyrMessageDlg returns only after the
        // dialog has closed and the steps run in between.
        ModalDriver driver(std::move(steps));
        KyrMsgInfoOut out;
        // The expected results 0, 1 and 2 cannot be read from bytes of 0xCD, so a result the
        // library leaves unwritten is noticed.
        std::memset(&out, 0xCD, sizeof(out));
        Library().KyrMessageDlg(&out, owner, info);
        return out;
    }

    // CheckDlgButton sets the state without a click notification, so the reported value has to
    // come from the state of the box itself.
    static void Tick(HWND dialog) { ::CheckDlgButton(dialog, kNeverPromptId, BST_CHECKED); }
    // Posted rather than sent, which lets the step return to the driver before the dialog starts
    // to close.
    static void CloseBox(HWND dialog) { ::PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }
    // Keys go to whichever control has the focus, as from a keyboard, so the dialog handle is not
    // needed.
    static void Escape(HWND) { PressKey(::GetFocus(), VK_ESCAPE); }
    static void Enter(HWND) { PressKey(::GetFocus(), VK_RETURN); }
    // The id is captured by value because the step runs after this function has returned.
    static ModalDriver::Step ClickOn(int id) {
        return [id](HWND dialog) { ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); };
    }
};

TEST_F(KyrMessageDlgTest, DefaultsPointAtTheLibraryTexts) {
    const KyrMsgInfoIn info = Defaults();
    EXPECT_EQ(info.Kind, kKyrInformation);
    for (const char* text :
         {info.TitleText, info.DescriptionText, info.ActionText, info.NeverPromptText, info.CaptionText}) {
        EXPECT_EQ(text, nullptr);
    }
    EXPECT_STREQ(info.ContinueText, "&Continuer");
    EXPECT_STREQ(info.CancelText, "&Annuler");
    // The record holds narrow text with é as the single byte 0xE9. The hex escape ends before the
    // t, which is not a hex digit; before a letter from a to f the literal would have to be split.
    EXPECT_STREQ(info.DetailsText, "&D\xE9tails");
    EXPECT_EQ(info.DetailsCallback, nullptr);
    EXPECT_EQ(info.IconHandle, nullptr);
}

TEST_F(KyrMessageDlgTest, DefaultRecordShowsInformationWithButtonsMovedUp) {
    bool checked = false;
    const KyrMsgInfoOut out = Show(Defaults(), {[&](HWND dialog) {
                                                    // Proves that the step ran, since expectations
                                                    // inside a skipped step would go unnoticed.
                                                    checked = true;
                                                    EXPECT_EQ(TextOf(dialog), L"Information");
                                                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kContinueId)), L"&Continuer");
                                                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kCancelId)), L"&Annuler");
                                                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kDetailsId)), L"&Détails");
                                                    EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kDetailsId)));
                                                    // Defaults() leaves DetailsCallback null, so the
                                                    // button is shown but greyed; a null DetailsText
                                                    // hides it instead.
                                                    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, kDetailsId)));
                                                    EXPECT_FALSE(IsShown(::GetDlgItem(dialog, kNeverPromptId)));
                                                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kTitleId)), L"");
                                                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kActionId)), L"");
                                                    // Without the check box the buttons stand 24 pixels
                                                    // higher: their top moves from 203 to 179.
                                                    for (const int id : {kContinueId, kCancelId, kDetailsId})
                                                        EXPECT_EQ(PlaceOf(::GetDlgItem(dialog, id)).top, 179) << id;
                                                    RECT window{};
                                                    ::GetWindowRect(dialog, &window);
                                                    // This is the outer height with caption and frame,
                                                    // whereas the width below is that of the client
                                                    // area.
                                                    EXPECT_EQ(window.bottom - window.top, 243);
                                                    RECT client{};
                                                    ::GetClientRect(dialog, &client);
                                                    EXPECT_EQ(client.right, 409);
                                                    // The focus starts on the scroll box only because
                                                    // the check box is hidden; a visible check box takes
                                                    // it.
                                                    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, kScrollBoxId));
                                                },
                                                Escape});
    EXPECT_TRUE(checked);
    EXPECT_EQ(out.ModalResult, 2);
    EXPECT_EQ(out.NeverPromptChecked, 0);
}

TEST_F(KyrMessageDlgTest, ControlsSitAtTheirPixelPlacesWithTheCheckBox) {
    KyrMsgInfoIn info = Defaults();
    info.NeverPromptText = "Ne plus afficher ce message";
    info.TitleText = "Titre";
    // Each rectangle is written as left, top, left + width, top + height. Continue is {16, 203,
    // 131, 225}, so 17 pixels separate it from Cancel at 148; Cancel ends at 263, again 17 pixels
    // before Details at 280.
    struct Place {
        int id;
        RECT expected;
    } const places[] = {
        {kTitleId, {64, 12, 64 + 329, 12 + 29}},       {kScrollBoxId, {16, 48, 16 + 377, 48 + 93}},
        {kActionId, {16, 158, 16 + 377, 158 + 13}},    {kNeverPromptId, {16, 177, 16 + 209, 177 + 17}},
        {kContinueId, {16, 203, 16 + 115, 203 + 22}},  {kCancelId, {148, 203, 148 + 115, 203 + 22}},
        {kDetailsId, {280, 203, 280 + 115, 203 + 22}},
    };
    Show(info, {[&](HWND dialog) {
                    RECT client{};
                    ::GetClientRect(dialog, &client);
                    EXPECT_EQ(client.right, 409);
                    EXPECT_EQ(client.bottom, 237);
                    for (const Place& place : places) {
                        const RECT actual = PlaceOf(::GetDlgItem(dialog, place.id));
                        EXPECT_TRUE(::EqualRect(&actual, &place.expected))
                            << "control " << place.id << " at " << actual.left << "," << actual.top << " "
                            << actual.right - actual.left << "x" << actual.bottom - actual.top;
                    }
                    EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kNeverPromptId)));
                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kNeverPromptId)), L"Ne plus afficher ce message");
                    EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, kNeverPromptId));
                    // Tab order: scroll box, check box, Continue, Cancel (Details is greyed), then round again.
                    HWND control = ::GetDlgItem(dialog, kScrollBoxId);
                    // `control` carries over from one pass to the next, so each id is the tab stop
                    // after the previous one and the last pass must arrive back at the scroll box.
                    for (const int expected : {kNeverPromptId, kContinueId, kCancelId, kScrollBoxId}) {
                        control = ::GetNextDlgTabItem(dialog, control, FALSE);
                        EXPECT_EQ(::GetDlgCtrlID(control), expected);
                    }
                },
                Escape});
}

// Continue and Enter give 1; Cancel, Escape and the close box give 2. The tick is reported
// independently of that result: ticking the box and then cancelling gives 2 together with a
// checked value of 1.
TEST_F(KyrMessageDlgTest, EachWayOfClosingGivesItsResult) {
    struct Case {
        const char* label;
        bool tick;
        ModalDriver::Step close;
        int expectedResult;
        int expectedChecked;
    } const cases[] = {
        {"Escape", false, Escape, 2, 0},
        {"close box", false, CloseBox, 2, 0},
        {"close box with the box ticked", true, CloseBox, 2, 1},
        {"continue button", false, ClickOn(kContinueId), 1, 0},
        {"continue button with the box ticked", true, ClickOn(kContinueId), 1, 1},
        {"cancel button with the box ticked", true, ClickOn(kCancelId), 2, 1},
        {"Enter", false, Enter, 1, 0},
        {"Enter with the box ticked", true, Enter, 1, 1},
    };
    for (const Case& c : cases) {
        KyrMsgInfoIn info = Defaults();
        info.NeverPromptText = "Ne plus afficher ce message";
        // Ticking has to come before the closing step, which ends the dialog: Tick then CloseBox
        // expects 2 and 1, CloseBox alone 2 and 0.
        std::vector<ModalDriver::Step> steps;
        if (c.tick)
            steps.push_back(Tick);
        steps.push_back(c.close);
        const KyrMsgInfoOut out = Show(info, steps);
        EXPECT_EQ(out.ModalResult, c.expectedResult) << c.label;
        EXPECT_EQ(out.NeverPromptChecked, c.expectedChecked) << c.label;
    }
}

// A null button text takes away the button and the effect of its key. The key is pressed in one
// step and a later step records that there is still a dialog to act on, so `stillOpen` stays false
// if the key closed it.
TEST_F(KyrMessageDlgTest, WithoutContinueEnterDoesNothingAndWithoutCancelNeitherDoesEscape) {
    KyrMsgInfoIn info = Defaults();
    info.ContinueText = nullptr;
    bool stillOpen = false;
    KyrMsgInfoOut out = Show(info, {[](HWND dialog) {
                                        EXPECT_FALSE(IsShown(::GetDlgItem(dialog, kContinueId)));
                                        PressKey(::GetFocus(), VK_RETURN);
                                    },
                                    [&](HWND dialog) {
                                        stillOpen = true;
                                        ClickOn(kCancelId)(dialog);
                                    }});
    EXPECT_TRUE(stillOpen) << "Enter closed a dialog without a continue button";
    EXPECT_EQ(out.ModalResult, 2);

    // ContinueText is still null in this record, so both buttons are now gone and the test leaves
    // by the close box, which still gives 2.
    info.CancelText = nullptr;
    stillOpen = false;
    out = Show(info, {Enter, Escape, [&](HWND dialog) {
                          stillOpen = true;
                          CloseBox(dialog);
                      }});
    EXPECT_TRUE(stillOpen) << "Enter or Escape closed a dialog without its buttons";
    EXPECT_EQ(out.ModalResult, 2);
}

// The label's height must be a whole number of text lines. A carriage return with a line feed
// counts as one break, so "Une\r\nDeux" gives 2 lines, not 3.
TEST_F(KyrMessageDlgTest, LineFeedsBreakTheDescriptionAndLongTextScrolls) {
    struct Case {
        const char* label;
        const char* description;
        int lines;
    } const cases[] = {
        {"one line", "Une ligne", 1},
        {"a line feed", "Une\nDeux", 2},
        {"a carriage return and a line feed", "Une\r\nDeux", 2},
        {"markup breaks", "<b>Une</b><br>Deux<br>Trois", 3},
    };
    for (const Case& c : cases) {
        KyrMsgInfoIn info = Defaults();
        info.DescriptionText = c.description;
        Show(info, {[&](HWND dialog) {
                        const HWND box = ::GetDlgItem(dialog, kScrollBoxId);
                        const HWND label = ChildOfClass(box, L"QuillonLinkLabel");
                        // An ASSERT leaves only this lambda, so the Escape step that follows still
                        // closes the dialog.
                        ASSERT_NE(label, nullptr);
                        const HDC dc = ::GetDC(label);
                        // A DC from GetDC starts with the system font, so the label's own font is
                        // selected before measuring; the old one is put back before the DC is
                        // released.
                        const HGDIOBJ previous =
                            ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(label, WM_GETFONT, 0, 0)));
                        TEXTMETRICW metrics{};
                        ::GetTextMetricsW(dc, &metrics);
                        ::SelectObject(dc, previous);
                        ::ReleaseDC(label, dc);
                        RECT bounds{};
                        ::GetClientRect(label, &bounds);
                        EXPECT_EQ(bounds.bottom, c.lines * metrics.tmHeight) << c.label;
                        EXPECT_EQ(::GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL, 0) << c.label;
                    },
                    Escape});
    }

    // Thirty lines need far more than the box's 93 pixels. The string has to outlive Show(), since
    // the record holds only a pointer into it.
    std::string longText;
    for (int i = 0; i < 30; ++i)
        longText += "Ligne " + std::to_string(i) + "\n";
    KyrMsgInfoIn info = Defaults();
    info.DescriptionText = longText.c_str();
    Show(info, {[](HWND dialog) {
                    const HWND box = ::GetDlgItem(dialog, kScrollBoxId);
                    SCROLLINFO scroll{sizeof(scroll), SIF_ALL, 0, 0, 0, 0, 0};
                    ASSERT_TRUE(::GetScrollInfo(box, SB_VERT, &scroll));
                    EXPECT_NE(::GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL, 0);
                    // One page is the height of the box, 93 pixels; a larger nMax means that there
                    // is something left to scroll.
                    EXPECT_EQ(scroll.nPage, 93u);
                    EXPECT_GT(scroll.nMax, 93);
                    // The key is only posted here, so its effect is checked in the next step.
                    PressKey(box, VK_NEXT);
                },
                [](HWND dialog) {
                    const HWND box = ::GetDlgItem(dialog, kScrollBoxId);
                    EXPECT_EQ(::GetScrollPos(box, SB_VERT), 93);
                    // One page down moves the label up by 93 inside the box, while the buttons
                    // outside it stay at 179.
                    EXPECT_EQ(PlaceOf(ChildOfClass(box, L"QuillonLinkLabel")).top, -93);
                    EXPECT_EQ(PlaceOf(::GetDlgItem(dialog, kContinueId)).top, 179);
                },
                Escape});
}

TEST_F(KyrMessageDlgTest, KindsGiveCaptionsAndCustomKindsTheCallersIconAndTitle) {
    // Kinds 0 to 3 have fixed captions; the row for kind 2 shows that CaptionText is then ignored.
    // Kinds 7 and 255 stand for custom ones, which take the caller's caption, or the test
    // program's title when it is null.
    struct Case {
        std::uint8_t kind;
        const char* captionText;
        std::wstring expected;
    } const cases[] = {
        {0, nullptr, L"Avertissement"},      {1, nullptr, L"Erreur"},
        {2, "ignoré", L"Information"},       {3, nullptr, L"Confirmation"},
        {7, nullptr, L"wine_kyrql60_tests"}, {255, "Ma l\xE9gende", L"Ma légende"},
    };
    for (const Case& c : cases) {
        KyrMsgInfoIn info = Defaults();
        info.Kind = c.kind;
        info.CaptionText = c.captionText;
        info.IconHandle = ::LoadIconW(nullptr, IDI_APPLICATION);
        // The braces turn the kind into an int, since a std::uint8_t would be printed as a
        // character.
        Show(info, {[&](HWND dialog) { EXPECT_EQ(TextOf(dialog), c.expected) << int{c.kind}; }, Escape});
    }
}

// The callback is a plain function pointer without a context argument, so what it records has to
// live outside the test.
int detailsCalls = 0;
std::string detailsArgument;

void __stdcall RecordDetails(const char* text) {
    ++detailsCalls;
    detailsArgument = text;
}

TEST_F(KyrMessageDlgTest, DetailsCallsTheCallbackWithCAndKeepsTheDialogOpen) {
    KyrMsgInfoIn info = Defaults();
    info.DetailsCallback = &RecordDetails;
    detailsCalls = 0;
    const KyrMsgInfoOut out = Show(info, {[](HWND dialog) {
                                              EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, kDetailsId)));
                                              ::PostMessageW(::GetDlgItem(dialog, kDetailsId), BM_CLICK, 0, 0);
                                          },
                                          ClickOn(kContinueId)});
    EXPECT_EQ(detailsCalls, 1);
    EXPECT_EQ(detailsArgument, "c");
    // The result 1 comes from the second step, so the dialog was still there after the click on
    // Details.
    EXPECT_EQ(out.ModalResult, 1);
}

void __stdcall FailingDetails(const char*) {
    throw std::runtime_error("d\xE9tails indisponibles");
}

// An exception in a handler of the library's windows is reported over the dialog, which stays usable; it does
// not end the caller's process.
TEST_F(KyrMessageDlgTest, AFailingHandlerIsReportedAndTheDialogGoesOn) {
    KyrMsgInfoIn info = Defaults();
    info.DetailsCallback = &FailingDetails;
    std::wstring reported;
    HWND reportOwner = nullptr;
    HWND messageDialog = nullptr;
    // The steps act on two windows. The click makes the callback throw, the second step then
    // receives the report as the open dialog and dismisses it, and the third clicks Continue in
    // the message dialog again.
    const KyrMsgInfoOut out = Show(info, {[&](HWND dialog) {
                                              messageDialog = dialog;
                                              ::PostMessageW(::GetDlgItem(dialog, kDetailsId), BM_CLICK, 0, 0);
                                          },
                                          [&](HWND report) {
                                              // 0xFFFF is the control id a standard message box
                                              // gives its text.
                                              reported = TextOf(::GetDlgItem(report, 0xFFFF));
                                              reportOwner = ::GetWindow(report, GW_OWNER);
                                              ::PostMessageW(report, WM_COMMAND, IDOK, 0);
                                          },
                                          ClickOn(kContinueId)});
    EXPECT_NE(reported.find(L"KyrQl60"), std::wstring::npos) << reported;
    // The byte 0xE9 in the exception's narrow text must reach the report as a wide é.
    EXPECT_NE(reported.find(L"détails indisponibles"), std::wstring::npos) << reported;
    EXPECT_EQ(reportOwner, messageDialog);
    EXPECT_EQ(out.ModalResult, 1);
}

TEST_F(KyrMessageDlgTest, TheCallersWindowOwnsTheDialogAndIsDisabledMeanwhile) {
    HostWindow owner(200, 100);
    bool checked = false;
    Show(Defaults(),
         {[&](HWND dialog) {
              checked = true;
              EXPECT_EQ(::GetWindow(dialog, GW_OWNER), owner.Handle());
              EXPECT_FALSE(::IsWindowEnabled(owner.Handle()));
          },
          Escape},
         owner.Handle());
    EXPECT_TRUE(checked);
    // The owner has to be enabled again after the call, or the caller's window would stay dead to
    // input.
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
}

TEST_F(KyrMessageDlgTest, HiddenButtonsAndCheckBoxFollowNullTexts) {
    KyrMsgInfoIn info = Defaults();
    info.DetailsText = nullptr;
    info.CancelText = nullptr;
    info.TitleText = "Un titre";
    info.ActionText = "Cliquez sur &Continuer pour lancer";
    Show(info, {[](HWND dialog) {
                    EXPECT_FALSE(IsShown(::GetDlgItem(dialog, kDetailsId)));
                    EXPECT_FALSE(IsShown(::GetDlgItem(dialog, kCancelId)));
                    EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kContinueId)));
                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kTitleId)), L"Un titre");
                    // The window text keeps its ampersand, however the control draws it.
                    EXPECT_EQ(TextOf(::GetDlgItem(dialog, kActionId)), L"Cliquez sur &Continuer pour lancer");
                },
                ClickOn(kContinueId)});
}

}  // namespace
}  // namespace quillon::sharedlib::testing
