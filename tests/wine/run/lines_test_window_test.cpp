// The line-range window, shown modally through RunLinesTest with the state its caller keeps. Each test's steps run
// from a timer inside the modal loop, on the open window, one step per tick, so that what a step posts is handled
// before the next.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/wide.h"
#include "run/lines_test_window.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/temporary_folder.h"
#include "uikit/window.h"

namespace quillon::run {
namespace {

using wine_test::DialogSteps;
using wine_test::FindOpenDialog;
using Step = DialogSteps::Step;

// Drives the modal line-range window through its real controls and checks what it shows, writes
// and hands back. Small helpers read and operate controls by id, while the fixture builds a host
// out of lambdas over its own fields, so a test sets the caret line, folder or state before it
// calls Show. Show queues the steps, enters the modal call and comes back once the window has
// closed, so a list of steps has to end in a cancel or a successful Ok. The host's run callback
// starts no process: it records the command line, the folder and the wrapper's bytes for the test
// to compare afterwards.
std::wstring TextOf(HWND dialog, int id) {
    // Zeroed, so a control that cannot be read gives an empty string. Text beyond 511 characters
    // is cut.
    wchar_t text[512] = {};
    ::GetDlgItemTextW(dialog, id, text, 512);
    return text;
}

// A control that does not exist counts as disabled too, because IsWindowEnabled fails on a null
// handle.
bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

bool Checked(HWND dialog, int id) {
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// SendMessageW returns after the click has been handled, so a click on Ok performs the checks, the
// prompts and the run before this function returns.
void Click(HWND dialog, int id) {
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Replaces the box's text by typing, as a user does.
void TypeInto(HWND dialog, int id, const std::wstring& text) {
    const HWND edit = ::GetDlgItem(dialog, id);
    ::SetFocus(edit);
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    ::SendMessageW(edit, WM_CLEAR, 0, 0);
    // One WM_CHAR per character makes the box pass through intermediate values, as with a
    // keyboard: typing "12" over "7" gives "", "1", then "12". Code that reacts to changes sees
    // these steps.
    for (const wchar_t c : text)
        ::SendMessageW(edit, WM_CHAR, c, 1);
}

void Cancel(HWND dialog) {
    Click(dialog, IDCANCEL);
}

// A snapshot taken inside the run callback. It must be taken there, because the wrapper may be
// deleted and the window closed by the time the test can look.
struct RunSeen {
    std::wstring commandLine;
    std::wstring folder;
    std::string wrapperBytes;
    std::wstring startDuringRun;
    std::wstring endDuringRun;
};

class LinesTestWindowTest : public ::testing::Test {
protected:
    // The text of a line carries its own number, counted from 1, so the wrapper's content shows
    // which range was taken: lines_[4] is "echo ligne 5".
    LinesTestWindowTest() : owner_(CreateOwner()), temp_("linestest") {
        tempFolder_ = temp_.Path().wstring();
        for (int number = 1; number <= 15; ++number)
            lines_.push_back("echo ligne " + std::to_string(number));
    }
    ~LinesTestWindowTest() override { ::DestroyWindow(owner_); }

    static HWND CreateOwner() {
        // A system window class needs no registration. The window has a real rectangle on screen
        // because the centring check compares the dialog with it.
        return ::CreateWindowExW(0, L"STATIC", L"Quillon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 700, 500, nullptr,
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }

    // The lambdas read the fixture's fields when they are called, not when the host is built, so a
    // changed caret line or folder takes effect at the next showing. They capture this, so the
    // host must not outlive the fixture.
    LinesTestHost Host() {
        LinesTestHost host;
        host.caretLine = [this] { return caretLine_; };
        host.lines = [this] { return lines_; };
        host.tempFolder = [this] { return tempFolder_; };
        host.run = [this](const std::wstring& commandLine, const std::wstring& folder) {
            RunSeen seen{commandLine, folder, {}, {}, {}};
            // The wrapper is the quoted start of the command line.
            const std::filesystem::path wrapper = commandLine.substr(1, commandLine.find(L'"', 1) - 1);
            // For a command line starting with "C:\t\temp.bat" in quotes, the second quote is at
            // index 14, so the 13 characters from index 1 are the path read here. A missing file
            // yields "<absent>", which makes a failed comparison readable.
            seen.wrapperBytes = platform::FileExists(wrapper) ? platform::ReadFileBytes(wrapper) : "<absent>";
            // The boxes are read while the run is in progress, to show whether the window updated
            // them before calling the host. Without an open dialog both strings stay empty.
            if (const HWND dialog = FindOpenDialog()) {
                seen.startDuringRun = TextOf(dialog, TLinesTest::kEdit1);
                seen.endDuringRun = TextOf(dialog, TLinesTest::kEdit2);
            }
            runs_.push_back(seen);
        };
        return host;
    }

    // Keeps the state the window gives back for the next showing, as its caller does.
    LinesTestResult Show(std::vector<Step> steps) {
        // The driver has to exist before the modal call and live through it, since the call blocks
        // until a step closes the window.
        DialogSteps driver(std::move(steps));
        const LinesTestResult result = RunLinesTest(owner_, prompts_, Host(), state_);
        state_ = result.state;
        return result;
    }

    // Built from tempFolder_ at each call, so it follows a test that points the folder elsewhere.
    std::filesystem::path Wrapper() const { return std::filesystem::path(tempFolder_) / L"temp.bat"; }

    HWND owner_;
    wine_test::TemporaryFolder temp_;
    std::wstring tempFolder_;
    std::vector<std::string> lines_;
    int caretLine_ = 1;
    std::vector<RunSeen> runs_;
    ui::ScriptedPrompts prompts_;
    LinesTestState state_;
};

TEST_F(LinesTestWindowTest, TextsLayoutAndFirstState) {
    caretLine_ = 7;
    Show({[&](HWND dialog) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(dialog, caption, 64);
        EXPECT_EQ(std::wstring(caption), L"Tester une ou plusieurs ligne");
        RECT client{};
        ::GetClientRect(dialog, &client);
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        EXPECT_EQ(client.right, TLinesTest::kClientWidth);
        EXPECT_EQ(client.bottom, TLinesTest::kClientHeight);

        RECT frame{}, owner{};
        ::GetWindowRect(dialog, &frame);
        ::GetWindowRect(owner_, &owner);
        // One pixel of tolerance absorbs the integer halving when the two sizes differ by an odd
        // number.
        EXPECT_NEAR((frame.left + frame.right) / 2, (owner.left + owner.right) / 2, 1) << "not centred on its owner";
        EXPECT_NEAR((frame.top + frame.bottom) / 2, (owner.top + owner.bottom) / 2, 1) << "not centred on its owner";

        // The ampersands belong to the expected text: the control's text keeps the marker of its
        // access key, although the screen shows an underlined letter.
        const struct {
            int id;
            const wchar_t* text;
        } texts[] = {
            {TLinesTest::kHeader, L"Ex\u00E9cution de blocs de commandes"},
            {TLinesTest::kRadioGroup, L"Tester"},
            {TLinesTest::kLineRadio, L"&Ligne"},
            {TLinesTest::kBlockRadio, L"&Bloc"},
            {TLinesTest::kStartLabel, L"Ligne de &d\u00E9but :"},
            {TLinesTest::kEndLabel, L"Ligne de &fin :"},
            {TLinesTest::kCheckBox, L"D\u00E9sactiver l'&\u00E9cho local pour le test"},
            {TLinesTest::kParamsLabel, L"Param\u00E8tre(s) :"},
            {TLinesTest::kCancelButton, L"&Annuler"},
            {TLinesTest::kOkButton, L"&Ok"},
        };
        for (const auto& expected : texts)
            EXPECT_EQ(TextOf(dialog, expected.id), expected.text) << expected.id;
        // The low word of the reply is the id of the default button, the one Enter presses.
        EXPECT_EQ(LOWORD(::SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDOK);

        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendDlgItemMessageW(dialog, TLinesTest::kEdit1, WM_GETFONT, 0, 0)),
                     sizeof(font), &font);
        EXPECT_EQ(std::wstring(font.lfFaceName), L"Tahoma");

        // Every control below the header and inside the client area.
        for (int id = TLinesTest::kRadioGroup; id <= TLinesTest::kSeparator; ++id) {
            // The loop needs the ids from the radio group to the separator to be consecutive.
            // GetWindowRect gives screen coordinates; mapping the rectangle as two points makes
            // them comparable with the client area.
            RECT bounds{};
            ::GetWindowRect(::GetDlgItem(dialog, id), &bounds);
            ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&bounds), 2);
            EXPECT_GE(bounds.top, TLinesTest::kHeaderHeight) << id;
            EXPECT_GE(bounds.left, 0) << id;
            EXPECT_LE(bounds.right, client.right) << id;
            EXPECT_LE(bounds.bottom, client.bottom) << id;
        }

        EXPECT_TRUE(Checked(dialog, TLinesTest::kLineRadio));
        EXPECT_FALSE(Checked(dialog, TLinesTest::kBlockRadio));
        EXPECT_FALSE(Enabled(dialog, TLinesTest::kEdit2));
        EXPECT_FALSE(Enabled(dialog, TLinesTest::kEndLabel));
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit1), L"7");
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"7");
        EXPECT_FALSE(Checked(dialog, TLinesTest::kCheckBox));
        Cancel(dialog);
    }});
    EXPECT_TRUE(runs_.empty());
}

TEST_F(LinesTestWindowTest, EndBoxFollowsTheStartInLineModeAndIsFreeInBlockMode) {
    caretLine_ = 4;
    Show({[&](HWND dialog) {
              TypeInto(dialog, TLinesTest::kEdit1, L"9");
              EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"9") << "the end does not follow in line mode";
              Click(dialog, TLinesTest::kBlockRadio);
              EXPECT_TRUE(Enabled(dialog, TLinesTest::kEdit2));
              EXPECT_TRUE(Enabled(dialog, TLinesTest::kEndLabel));
              EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"9");
              TypeInto(dialog, TLinesTest::kEdit2, L"11");
              // The start is now above the end, 12 against 11, and the boxes stay that way: typing
              // does not reorder the bounds, Ok does.
              TypeInto(dialog, TLinesTest::kEdit1, L"12");
              EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"11") << "the end followed the start in block mode";
          },
          [&](HWND dialog) {
              Click(dialog, TLinesTest::kLineRadio);
              EXPECT_FALSE(Enabled(dialog, TLinesTest::kEdit2));
              EXPECT_FALSE(Enabled(dialog, TLinesTest::kEndLabel));
              EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"12") << "choosing an item copies the start";
              Cancel(dialog);
          }});
}

TEST_F(LinesTestWindowTest, OkInBlockModeSwapsTheBoundsWritesTheLinesAndRunsThemWithTheWindowParameters) {
    std::filesystem::create_directories(tempFolder_);
    // Another run's wrapper, or anyone's file of that name: left as it is.
    const std::string other = "another run's wrapper\r\n";
    // With temp.bat taken, the run has to move on to temp-2.bat, which the expected command line
    // below confirms.
    platform::WriteFileBytes(Wrapper(), other);
    const LinesTestResult result = Show({[&](HWND dialog) {
        Click(dialog, TLinesTest::kBlockRadio);
        // The bounds are typed in reverse, 12 then 5, so that Ok has to swap them.
        TypeInto(dialog, TLinesTest::kEdit1, L"12");
        TypeInto(dialog, TLinesTest::kEdit2, L"5");
        // The inner quotes must reach the command line untouched, as they group "deux trois" into
        // one batch parameter.
        TypeInto(dialog, TLinesTest::kEdit3, L"un \"deux trois\"");
        Click(dialog, TLinesTest::kCheckBox);
        Click(dialog, TLinesTest::kOkButton);
    }});
    EXPECT_TRUE(result.ran) << "the window did not close after the run";
    EXPECT_TRUE(result.state.noEcho);
    EXPECT_EQ(result.state.end, "12") << "the swapped bounds are kept";
    ASSERT_EQ(runs_.size(), 1u);
    EXPECT_EQ(runs_[0].commandLine, L"\"" + tempFolder_ + L"\\temp-2.bat\" un \"deux trois\"");
    EXPECT_EQ(runs_[0].folder, tempFolder_);
    std::string expected = "@echo off\r\ncls\r\n";
    // Both bounds are included: 5 to 12 gives eight lines.
    for (int number = 5; number <= 12; ++number)
        expected += "echo ligne " + std::to_string(number) + "\r\n";
    EXPECT_EQ(runs_[0].wrapperBytes, expected);
    EXPECT_EQ(runs_[0].startDuringRun, L"5") << "the boxes were not swapped";
    EXPECT_EQ(runs_[0].endDuringRun, L"12") << "the boxes were not swapped";
    EXPECT_TRUE(prompts_.Asked().empty());
    EXPECT_EQ(platform::ReadFileBytes(Wrapper()), other) << "a file the run did not create was written over";
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(tempFolder_) / L"temp-2.bat")) << "left behind";
}

TEST_F(LinesTestWindowTest, LineModeRunsExactlyTheCaretLineWithEcho) {
    caretLine_ = 3;
    Show({[&](HWND dialog) { Click(dialog, TLinesTest::kOkButton); }});
    ASSERT_EQ(runs_.size(), 1u);
    // With the box unchecked there is no "@echo off", but the screen is still cleared first.
    EXPECT_EQ(runs_[0].wrapperBytes, "cls\r\necho ligne 3\r\n");
    EXPECT_EQ(runs_[0].commandLine, L"\"" + tempFolder_ + L"\\temp.bat\" ") << "the blank stays without parameters";
}

TEST_F(LinesTestWindowTest, ABoundThatIsNoIntegerShowsTheErrorAndNeitherWritesNorRuns) {
    // Queued before the window opens, because the error message asks for its answer from inside
    // the click on Ok.
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    bool stillOpen = false;
    Show({[&](HWND dialog) {
              Click(dialog, TLinesTest::kBlockRadio);
              // The second character is the letter O, not a zero. Block mode is chosen first
              // because the end box is disabled in line mode.
              TypeInto(dialog, TLinesTest::kEdit2, L"1O");
              Click(dialog, TLinesTest::kOkButton);
          },
          [&](HWND dialog) {
              stillOpen = ::IsWindowVisible(dialog) != FALSE;
              EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"1O") << "the typo must stay there to be corrected";
              Cancel(dialog);
          }});
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, ui::MessageKind::Error);
    EXPECT_EQ(prompts_.Asked()[0].text, "'1O' n'est pas une valeur entière correcte");
    EXPECT_TRUE(runs_.empty());
    EXPECT_FALSE(platform::FileExists(Wrapper()));
}

TEST_F(LinesTestWindowTest, AWrapperThatCannotBeWrittenIsReportedAndNothingRuns) {
    // This subfolder is never created, so writing the wrapper fails.
    tempFolder_ = (temp_.Path() / L"absent").wstring();
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    bool stillOpen = false;
    // Stays false unless the second step runs, which shows that the failed Ok left the window
    // open.
    Show({[&](HWND dialog) { Click(dialog, TLinesTest::kOkButton); },
          [&](HWND dialog) {
              stillOpen = true;
              Cancel(dialog);
          }});
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(runs_.empty());
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, ui::MessageKind::Error);
    EXPECT_NE(prompts_.Asked()[0].text.find(platform::Narrow(tempFolder_ + L"\\temp.bat")), std::string::npos)
        << prompts_.Asked()[0].text;
}

TEST_F(LinesTestWindowTest, ControlsKeepTheirStateBetweenUsesThroughTheCaller) {
    state_.noEcho = true;
    state_.parameters = "a \u00E9";
    caretLine_ = 2;
    const LinesTestResult first = Show({[&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, TLinesTest::kCheckBox));
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit3), L"a \u00E9");
        Click(dialog, TLinesTest::kCheckBox);
        TypeInto(dialog, TLinesTest::kEdit3, L"autre %1");
        Click(dialog, TLinesTest::kBlockRadio);
        // Beyond the 15 lines of the host, yet kept as typed: the window is cancelled, so no range
        // is taken from it.
        TypeInto(dialog, TLinesTest::kEdit2, L"20");
        Cancel(dialog);
    }});
    EXPECT_FALSE(first.ran);
    EXPECT_FALSE(first.state.noEcho) << "the state comes from the check box, cancelled or not";
    EXPECT_EQ(first.state.parameters, "autre %1");
    EXPECT_TRUE(first.state.block);
    EXPECT_EQ(first.state.end, "20");

    caretLine_ = 3;
    Show({[&](HWND dialog) {
        EXPECT_TRUE(Checked(dialog, TLinesTest::kBlockRadio));
        EXPECT_TRUE(Enabled(dialog, TLinesTest::kEdit2));
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit1), L"3") << "the start comes from the caret at every show";
        // The restored block mode keeps the end at 20; in line mode it would have been a copy of
        // the start, 3.
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit2), L"20");
        EXPECT_FALSE(Checked(dialog, TLinesTest::kCheckBox));
        EXPECT_EQ(TextOf(dialog, TLinesTest::kEdit3), L"autre %1");
        Cancel(dialog);
    }});
}

// The main window still holds the window and reads its settings from it, open or closed.
}  // namespace
}  // namespace quillon::run
