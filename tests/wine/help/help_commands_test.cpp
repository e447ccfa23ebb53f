// The Help menu's commands in a program folder of the test's own: missing side files, what is handed to the shell
// (recorded, never opened), the updater run with the window set aside and given back, and the About box.
//
// The updater is this test program itself, copied into the folder as "Upstride.exe": started under that name, it
// notes that it ran and stays until the test lets it go.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/about_dialog.h"
#include "help/core/help_texts.h"
#include "help/file_version.h"
#include "help/help_commands.h"
#include "help/web_addresses.h"
#include "host/startup_flags.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::help {
namespace {

// Written by the updater copy and awaited by the timer procedure: its presence proves that the
// other process got as far as its own code.
constexpr wchar_t kStartedNote[] = L"updater-started.txt";
// Created by the test before the updater starts; the updater stays alive as long as this file
// exists.
constexpr wchar_t kHoldNote[] = L"updater-hold.txt";

// Runs before the test framework starts: as the updater, this program does its part and ends.
[[maybe_unused]] const bool kActsAsUpdater = [] {
    const std::filesystem::path self = platform::ModulePath();
    // Under any other name the initialiser returns false and the tests run normally. Case is
    // ignored, as Windows does for file names.
    if (::_wcsicmp(self.filename().c_str(), L"Upstride.exe") != 0)
        return false;
    const std::filesystem::path folder = self.parent_path();
    // The note comes before the wait, since the test deletes the hold file only after seeing it.
    // The wait is bounded at 1000 ticks of 20 ms, about 20 seconds, so a failed test leaves no
    // process behind for good.
    platform::WriteFileBytes(folder / kStartedNote, "ok");
    // Never for ever, whatever the test does.
    for (int tick = 0; tick < 1000 && platform::FileExists(folder / kHoldNote); ++tick)
        ::Sleep(20);
    ::ExitProcess(0);
}();

const std::filesystem::path kProgramFolder = QUILLON_PROGRAM_FOLDER;

// Connects the Help commands to a fake host, a temporary folder and a shell that only records.
// Member order matters: the commands are built from the host and the folder, so they are declared
// after both and destroyed before them.
class HelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }
    // The body of the destructor runs before any member is destroyed, so the host goes down while
    // the commands attached to it still exist.
    ~HelpCommandsTest() override { host.Destroy(); }

    // Goes through the host's action table by name, so the registration of the action is tested
    // along with its effect.
    void Run(const char* action) { host.actions.Execute(host.actions.CommandIdOf(action)); }

    std::filesystem::path InFolder(const char* name) const { return folder.Path() / platform::Widen(name); }

    const ui::AskedQuestion& OnlyQuestion() const {
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_EQ(host.prompts.Asked().size(), 1u);
        return host.prompts.Asked().back();
    }

    wine_test::TemporaryFolder folder{"help"};
    wine_test::FakeHost host;
    std::vector<std::wstring> opened;
    // ShellExecute reports success with a value above 32, so 42 stands for a page that opened. A
    // test can put an error code here before running a command.
    INT_PTR shellAnswer = 42;
    HelpCommands commands{host, folder.Path(),
                          [this](const std::wstring& target) {
                              opened.push_back(target);
                              return platform::ShellResult{shellAnswer};
                          },
                          kProgramFolder / L"Quillon.exe"};
};

TEST_F(HelpCommandsTest, MissingSideFilesAreReportedAndNothingElseHappens) {
    // The updater message is expected to name the folder with its closing backslash, which the
    // path itself does not carry.
    const std::string folderText = platform::Narrow(folder.Path().wstring()) + "\\";
    const struct {
        const char* action;
        std::string message;
    } cases[] = {
        {"HelpContents", kMissingHelpMessage},
        {"HelpTutoriel", kMissingTutorialMessage},
        {"HelpEnableUpstride", MissingUpdaterMessage(folderText)},
    };
    for (const auto& c : cases) {
        // The scripted answer has to be queued before the command runs, because the command asks
        // its question before Run returns.
        host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
        Run(c.action);
        ASSERT_FALSE(host.prompts.Asked().empty()) << c.action;
        const ui::AskedQuestion& asked = host.prompts.Asked().back();
        EXPECT_EQ(asked.messageKind, ui::MessageKind::Error) << c.action;
        EXPECT_EQ(asked.buttons, ui::MessageButtons::Ok) << c.action;
        EXPECT_EQ(asked.text, c.message) << c.action;
        // The updater command minimises and disables the window during its run, so a missing file
        // must be noticed before that step or be fully undone.
        EXPECT_FALSE(::IsIconic(host.Handle())) << c.action << ": the window was not set aside";
        EXPECT_TRUE(::IsWindowEnabled(host.Handle())) << c.action;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpCommandsTest, HelpPageTutorialAndWebPagesGoToTheShell) {
    // The content does not matter to the recording shell; the files only have to exist for the
    // commands to get past their missing-file message.
    platform::WriteFileBytes(InFolder(kHelpFileName), "<html></html>");
    platform::WriteFileBytes(InFolder(kTutorialFileName), "%PDF-1.4");
    for (const char* action : {"HelpContents", "HelpTutoriel", "HelpWebPage", "HelpToolKit", "HelpQLDos"})
        Run(action);
    const WebAddresses& web = BuiltWebAddresses();
    const std::vector<std::wstring> expected = {
        InFolder(kHelpFileName).wstring(), InFolder(kTutorialFileName).wstring(), platform::Widen(web.productPage),
        platform::Widen(web.toolkit),      platform::Widen(web.dosVersion),
    };
    // Compares order as well as content: one target for each command, in the order they were run,
    // and nothing extra.
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(host.prompts.Asked().empty());
}

TEST_F(HelpCommandsTest, ATutorialTheShellCannotOpenOffersTheReaderDownload) {
    platform::WriteFileBytes(InFolder(kTutorialFileName), "%PDF-1.4");
    // The shell's code for a file type without an associated program. It is below the success
    // limit of 32, so the command takes its failure path.
    shellAnswer = SE_ERR_NOASSOC;
    const WebAddresses& web = BuiltWebAddresses();
    for (const ui::MessageAnswer answer : {ui::MessageAnswer::No, ui::MessageAnswer::Yes}) {
        // Both rounds share one fixture, so the targets of the "No" round must go before the "Yes"
        // round is compared.
        opened.clear();
        host.prompts.AnswerMessage(answer);
        Run("HelpTutoriel");
        const ui::AskedQuestion& asked = host.prompts.Asked().back();
        EXPECT_EQ(asked.messageKind, ui::MessageKind::Error);
        EXPECT_EQ(asked.buttons, ui::MessageButtons::YesNo);
        EXPECT_EQ(asked.text, ReaderMissingMessage(web.readerSite));
        // The tutorial is tried in both rounds; the download page follows as a second target only
        // after "Yes".
        std::vector<std::wstring> expected = {InFolder(kTutorialFileName).wstring()};
        if (answer == ui::MessageAnswer::Yes)
            expected.push_back(platform::Widen(web.readerDownload));
        EXPECT_EQ(opened, expected) << ui::ToString(answer);
    }
}

// Each default is the opposite of what the test expects, so a timer procedure that never ran fails
// every check rather than passing some.
struct WindowState {
    bool seen = false;
    bool iconic = false;
    bool enabled = true;
    bool pumping = false;
};

// Looks at the host window from inside the wait, then lets the updater go.
WindowState* watchedState = nullptr;
// The timer procedure has no parameter for the test's data, so the window, the state and the hold
// file are handed over through globals set before the timer starts.
HWND watchedWindow = nullptr;
std::filesystem::path holdNote;
void CALLBACK WatchDuringWait(HWND, UINT, UINT_PTR timer, DWORD) {
    // Until the updater has left its note, the wait may not have begun. Returning without stopping
    // the timer gives another look 50 ms later.
    if (!platform::FileExists(holdNote.parent_path() / kStartedNote))
        return;
    ::KillTimer(nullptr, timer);
    // The state is read before the hold file is deleted; afterwards the updater may end and the
    // window be restored at any moment.
    watchedState->seen = true;
    watchedState->iconic = ::IsIconic(watchedWindow) != FALSE;
    watchedState->enabled = ::IsWindowEnabled(watchedWindow) != FALSE;
    // A message sent to the window is answered: it is not hung.
    DWORD_PTR answer = 0;
    watchedState->pumping = ::SendMessageTimeoutW(watchedWindow, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 1000, &answer) != 0;
    ::DeleteFileW(holdNote.c_str());
}

TEST_F(HelpCommandsTest, TheWindowIsSetAsideWhileTheUpdaterRunsAndGivenBackAfter) {
    // The updater's name on the copy is what makes the same executable take the updater branch at
    // start-up.
    std::filesystem::copy_file(platform::ModulePath(), InFolder(kUpdaterFileName));
    holdNote = folder.Path() / kHoldNote;
    // Must exist before the command runs: without it the updater would end at once, perhaps before
    // the timer had looked at the window.
    platform::WriteFileBytes(holdNote, "wait");
    WindowState state;
    watchedState = &state;
    watchedWindow = host.Handle();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WatchDuringWait);

    // Returns only once the updater has ended. The timer can fire meanwhile only if the wait
    // dispatches messages, which is what "seen" proves.
    Run("HelpEnableUpstride");
    ::KillTimer(nullptr, timer);

    EXPECT_TRUE(platform::FileExists(folder.Path() / kStartedNote)) << "the updater never ran";
    EXPECT_TRUE(state.seen) << "the wait did not dispatch messages";
    EXPECT_TRUE(state.iconic) << "minimised while the updater runs";
    EXPECT_FALSE(state.enabled) << "unusable while the updater runs";
    EXPECT_TRUE(state.pumping);
    // Read after the command has returned, unlike the recorded state, so the two together cover
    // both halves: set aside, then given back.
    EXPECT_FALSE(::IsIconic(host.Handle())) << "restored after the updater";
    EXPECT_TRUE(::IsWindowEnabled(host.Handle()));
    EXPECT_TRUE(host.prompts.Asked().empty());
}

TEST_F(HelpCommandsTest, AnUpdaterThatCannotStartIsReportedAndTheWindowGivenBack) {
    // A file that exists but is no executable passes the missing-file check and fails at the start
    // itself, which has a message of its own.
    platform::WriteFileBytes(InFolder(kUpdaterFileName), "pas un programme");
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    Run("HelpEnableUpstride");
    const ui::AskedQuestion& asked = OnlyQuestion();
    EXPECT_EQ(asked.messageKind, ui::MessageKind::Error);
    EXPECT_EQ(asked.text, UpdaterNotStartedMessage(platform::Narrow(InFolder(kUpdaterFileName).wstring())));
    EXPECT_FALSE(::IsIconic(host.Handle()));
    EXPECT_TRUE(::IsWindowEnabled(host.Handle()));
}

std::wstring ItemText(HWND dialog, int id) {
    return uikit::WindowText(::GetDlgItem(dialog, id));
}

// Ctrl and Shift as the thread sees them, for a click on the small picture.
void ClickSmallPicture(HWND dialog, bool control, bool shift) {
    // The whole table is read first and written back with two entries changed, so the other keys
    // keep their state.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as held down in the keyboard table.
    keys[VK_CONTROL] = control ? 0x80 : 0;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    const HWND picture = ::GetDlgItem(dialog, TAboutQL::kSmallPictureId);
    ::SendMessageW(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::SendMessageW(picture, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    // Both keys are released again, or later clicks and tests on this thread would still see them
    // held.
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
}

TEST_F(HelpCommandsTest, TheAboutBoxShowsTheProgramsVersionTheUsersDetailsAndItsLinks) {
    host::SetUserDetails({L"Jeanne Dupont", L"Atelier Batch & fils"});
    // Queued for the secret message, the one question the test expects; the plain clicks must not
    // use it up.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    std::wstring version, name, company, product;
    std::size_t secretsAfterPlainClicks = 0;
    // The step runs while the About box is open and Run is still blocked. It copies the texts out,
    // because the controls are gone afterwards, and posts OK at the end so that the box closes
    // only after the step has finished.
    const wine_test::DialogSteps driver({[&](HWND dialog) {
        product = ItemText(dialog, TAboutQL::kProductId);
        version = ItemText(dialog, TAboutQL::kVersionId);
        name = ItemText(dialog, TAboutQL::kUserNameId);
        company = ItemText(dialog, TAboutQL::kCompanyId);
        ClickSmallPicture(dialog, false, false);
        ClickSmallPicture(dialog, true, false);
        ClickSmallPicture(dialog, false, true);
        // Taken after no key, Ctrl alone and Shift alone, and before the click with both, so it
        // tells a secret shown too early from the right one.
        secretsAfterPlainClicks = host.prompts.Asked().size();
        ClickSmallPicture(dialog, true, true);
        // The site's link is the whole text of its label.
        const HWND siteLink = ::GetDlgItem(dialog, TAboutQL::kSiteLinkId);
        ::SendMessageW(siteLink, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 5));
        ::SendMessageW(siteLink, WM_LBUTTONUP, 0, MAKELPARAM(3, 5));
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    Run("HelpAbout");
    // Without this check, a box that never opened would show up only as a series of empty texts.
    EXPECT_EQ(driver.StepsRun(), 1u) << "the About box was never seen open";
    // The details are shared by the whole program, so they are emptied before the checks for the
    // tests that follow.
    host::SetUserDetails({});

    EXPECT_EQ(product, L"Norvane Quillon 6");
    EXPECT_EQ(version, L"Version 6.2.0.2");
    EXPECT_EQ(name, L"Jeanne Dupont");
    EXPECT_EQ(company, L"Atelier Batch & fils");
    EXPECT_EQ(secretsAfterPlainClicks, 0u) << "only Ctrl and Shift held together tell the secret";
    const ui::AskedQuestion& asked = OnlyQuestion();
    EXPECT_EQ(asked.messageKind, ui::MessageKind::Information);
    EXPECT_EQ(asked.text, kSecretMessage);
    EXPECT_EQ(opened, std::vector<std::wstring>{platform::Widen(BuiltWebAddresses().makerSite)});
}

TEST(FileVersion, TheFrenchTableOfTheProgramsOrNothing) {
    // A fixed version, the same one the About box test expects: both must change when the
    // program's version does.
    EXPECT_EQ(ReadFileVersion(kProgramFolder / L"Quillon.exe"), "6.2.0.2");
    // This test program carries no version resource.
    EXPECT_EQ(ReadFileVersion(platform::ModulePath()), std::nullopt);
}

}  // namespace
}  // namespace quillon::help
