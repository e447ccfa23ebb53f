// Start-up: the program folder probe and its exit code, the command line as the real program reads it, and the
// first start's windows that write "user.inf".

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/splash_window.h"
#include "app/startup_probe.h"
#include "app/user_details_dialog.h"
#include "app/user_details_store.h"
#include "documents/core/recovery_copy.h"
#include "host/startup_flags.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/wide.h"
#include "tests/wine/run/console_keys.h"
#include "tests/wine/support/process_windows.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::app {
namespace {

// Tests start-up in two ways: by running a copy of the built program as a separate process, and by
// calling the probe, the first-start windows, the splash window and the "user.inf" reader inside
// the test process. The process tests prepare a temporary folder, start the program, find its
// windows by class, post messages to them, and read the exit code and files once it has ended. The
// in-process modal windows are answered by a thread timer that reaches its driver through a static
// pointer, so the pointer must be set before the timer starts and the timer killed before the
// driver goes.
const std::filesystem::path kProgramFolder = QUILLON_PROGRAM_FOLDER;

using quillon::wine_test::TemporaryFolder;

// A copy of the built program folder, so that the program's side files land in the test's own place.
void CopyProgram(const std::filesystem::path& target) {
    // Without options copy_file throws when the target exists or the source is missing, so the
    // target folder must not hold these names yet.
    for (const char* name : {"Quillon.exe", "KyrQl60.dll"})
        std::filesystem::copy_file(kProgramFolder / name, target / name);
}

using wine_test::ChildTexts;
using wine_test::ClassOf;
using wine_test::TextOf;
using wine_test::WaitForWindow;
using wine_test::WindowsOf;

// The first row is the usable case, and the other rows each change one condition of it, so a
// failure points at the check concerned.
TEST(ProgramFolderProbe, FailsWhereNoFileCanBeCreatedOrTheProgramIsReadOnly) {
    // Wine runs these tests as root here, where no folder refuses a new file: a missing folder stands in for one.
    const struct {
        const char* label;
        bool folderExists;
        bool programExists;
        bool programReadOnly;
        bool usable;
    } cases[] = {
        {"writable folder and program", true, true, false, true},
        {"read-only program file", true, true, true, false},
        {"program attributes unreadable", true, false, false, false},
        {"no file can be created in the folder", false, true, false, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        TemporaryFolder root("probe");
        // The absent folder lies below the root while the program file still goes into the root
        // itself, so in that row nothing but the folder can be at fault.
        const std::filesystem::path folder = testCase.folderExists ? root.Path() : root.Path() / "absent";
        const std::filesystem::path program = root.Path() / "Quillon.exe";
        if (testCase.programExists)
            platform::WriteFileBytes(program, "MZ");
        // Set after the write, which a read-only file would refuse.
        if (testCase.programReadOnly)
            ::SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY);

        EXPECT_EQ(ProgramFolderIsUsable(folder, program), testCase.usable);
        EXPECT_FALSE(platform::FileExists(folder / "Test.tst")) << "the probe file is deleted again";
    }
}

TEST(ProgramStart, AReadOnlyProgramShowsTheLockedDiskErrorAndEndsWith666) {
    TemporaryFolder folder("locked");
    CopyProgram(folder.Path());
    const std::filesystem::path program = folder.Path() / "Quillon.exe";
    ASSERT_TRUE(::SetFileAttributesW(program.c_str(), FILE_ATTRIBUTE_READONLY));

    const platform::Process process = platform::Process::Start(L"\"" + program.wstring() + L"\"", folder.Path());
    // "#32770" is the system's window class for dialogs, message boxes included.
    const HWND box = WaitForWindow(process, [](HWND window) { return ClassOf(window) == L"#32770"; });
    ASSERT_NE(box, nullptr) << "no error box before the end, exit code " << process.ExitCode();
    EXPECT_EQ(WindowsOf(process.Id()).size(), 1u) << "no other window exists yet";
    // A message box keeps its text in a child control, so the children are searched rather than
    // the caption.
    const std::vector<std::wstring> texts = ChildTexts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(), platform::Widen(kLockedDiskMessage)), texts.end());
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);

    EXPECT_EQ(process.Wait(), static_cast<DWORD>(kLockedDiskExitCode));
}

// The switches are left out of the name: "/nosplashscreen --inconnu a b.bat" leaves "a" and
// "b.bat", which become "a b.bat" and then the full path below the current folder, as the window
// title shows.
TEST(ProgramStart, UnquotedArgumentsAreJoinedIntoOneFileNameMadeAbsoluteAndTheRecentFilesSurvive) {
    TemporaryFolder folder("arguments");
    CopyProgram(folder.Path());
    // Not a first start: no welcome window.
    platform::WriteFileBytes(folder.Path() / "user.inf", "[Registration]\r\nUser=Test\r\nOrganization=Essais\r\n");
    // Kept apart from the program's folder, so that a name resolved against the wrong one of the
    // two would show in the title.
    const std::filesystem::path workFolder = folder.Path() / "travail";
    std::filesystem::create_directories(workFolder);
    platform::WriteFileBytes(workFolder / "a b.bat", "echo a b\r\n");
    // Read at the first show and written back at the close; the command-line file does not join it.
    const std::string recents = "[RecentsFiles]\r\nMRU1=C:\\ancien.bat\r\n";
    platform::WriteFileBytes(folder.Path() / "recents.ini", recents);

    const platform::Process process = platform::Process::Start(
        L"\"" + (folder.Path() / "Quillon.exe").wstring() + L"\" /nosplashscreen --inconnu a b.bat", workFolder);
    const HWND mainWindow = WaitForWindow(process, [](HWND window) { return ClassOf(window) == L"TMain"; });
    ASSERT_NE(mainWindow, nullptr) << "exit code " << process.ExitCode();
    EXPECT_EQ(TextOf(mainWindow), L"Quillon - [" + (workFolder / "a b.bat").wstring() + L"]");

    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.Wait(), 0u);
    // Read after the process has ended, because the list is written at the close. Comparing the
    // bytes would also reveal an added entry or a changed line break.
    EXPECT_EQ(platform::ReadFileBytes(folder.Path() / "recents.ini"), recents);
}

TEST(ProgramStart, LineByLineSwitchRunsTheFileWithoutShowingTheWindowAndEndsWithTheRun) {
    TemporaryFolder folder("pas-a-pas");
    CopyProgram(folder.Path());
    platform::WriteFileBytes(folder.Path() / "user.inf", "[Registration]\r\nUser=Test\r\nOrganization=Essais\r\n");
    const std::string trace = platform::NarrowAnsi((folder.Path() / "trace.txt").wstring());
    // No space stands before ">>", since echo would write it to the trace and the byte comparison
    // at the end would fail.
    platform::WriteFileBytes(folder.Path() / "pas.bat",
                             "@echo off\r\necho un>> \"" + trace + "\"\r\necho deux>> \"" + trace + "\"\r\n");

    const platform::Process process = platform::Process::Start(
        L"\"" + (folder.Path() / "Quillon.exe").wstring() + L"\" /nosplashscreen -S pas.bat", folder.Path());
    // Stays true once a pass has seen the window, even if the window is gone by the next pass.
    bool windowShown = false;
    {
        // The prompts before each line and the footer's pause wait for a key.
        const run_test::ConsoleKeys keys(process.Id());
        // At most 300 rounds of up to 100 ms, about 30 seconds. An arriving message ends a round
        // early, so the limit counts rounds, not time.
        for (int tries = 0; tries < 300 && !process.HasEnded(); ++tries) {
            for (const HWND window : WindowsOf(process.Id()))
                windowShown = windowShown || ClassOf(window) == L"TMain";
            // The wait takes the address of a handle array, hence the local copy. It returns when
            // the process ends or a message arrives, and the inner loop then empties this thread's
            // queue.
            const HANDLE handle = process.Handle();
            ::MsgWaitForMultipleObjects(1, &handle, FALSE, 100, QS_ALLINPUT);
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&message);
        }
    }
    ASSERT_TRUE(process.HasEnded()) << "the program did not end with its run";
    EXPECT_EQ(process.Wait(), 0u);
    EXPECT_FALSE(windowShown) << "the main window was shown";
    // Appending makes the count visible too: a line run twice would appear twice, and a line
    // skipped would be missing.
    EXPECT_EQ(platform::ReadFileBytes(folder.Path() / "trace.txt"), "un\r\ndeux\r\n");
    EXPECT_FALSE(platform::FileExists(folder.Path() / "~$pas.bat")) << "the wrapper was left behind";
}

// Answers the two first-start windows from inside their modal loops: the personal details dialog with the given
// texts, then the welcome window's OK.
std::size_t FileCount(const std::filesystem::path& folder) {
    // With an error code the iterator of a missing folder is simply the end iterator, so such a
    // folder counts as 0 instead of throwing.
    std::error_code ignored;
    std::size_t count = 0;
    for (auto entry = std::filesystem::directory_iterator(folder, ignored);
         entry != std::filesystem::directory_iterator(); ++entry)
        ++count;
    return count;
}

bool IsMessageBox(HWND window) {
    // True for other dialogs of the system class as well, so callers rely on which box can be open
    // at that moment.
    return ClassOf(window) == L"#32770";
}

// Two runs share one recovery folder: the first is killed at its save prompt and leaves a copy,
// the second offers it, restores the text and removes the copy when the user declines to save.
TEST(ProgramStart, TheRecoveryCopyBringsTheTextBackAfterTheProgramWasKilled) {
    TemporaryFolder folder("recovery");
    CopyProgram(folder.Path());
    platform::WriteFileBytes(folder.Path() / "user.inf", "[Registration]\r\nUser=Test\r\nOrganization=Essais\r\n");
    // The user's own folder: emptied before and after, so that no other test's program is offered a copy.
    struct EmptiedFolder {
        std::filesystem::path path;
        explicit EmptiedFolder(std::filesystem::path folder) : path(std::move(folder)) { Empty(); }
        // Also runs when a failed ASSERT leaves the test early, so a copy does not stay behind for
        // a later program.
        ~EmptiedFolder() { Empty(); }
        void Empty() const {
            std::error_code ignored;
            // Removes the folder itself along with its content. The error code form keeps a failed
            // removal from throwing, which matters because the destructor calls this.
            std::filesystem::remove_all(path, ignored);
        }
    } const recoveryFolder(platform::LocalAppDataFolder() / L"Quillon" / L"Recovery");
    const std::filesystem::path& recovery = recoveryFolder.path;
    const std::wstring command = L"\"" + (folder.Path() / "Quillon.exe").wstring() + L"\" /nosplashscreen";
    const std::wstring typed = L"echo r\u00E9cup\u00E9r\u00E9";
    wchar_t before[64] = {};  // as the editor holds it, its typing replacements made
    {
        const platform::Process first = platform::Process::Start(command, folder.Path());
        const HWND mainWindow = WaitForWindow(first, [](HWND window) { return ClassOf(window) == L"TMain"; });
        ASSERT_NE(mainWindow, nullptr) << "exit code " << first.ExitCode();
        // The search covers direct children of the main window.
        const HWND editor = ::FindWindowExW(mainWindow, nullptr, L"QuillonBatchEditor", nullptr);
        ASSERT_NE(editor, nullptr);
        // Sent one character at a time, so the text passes through the editor's typing,
        // replacements included, which setting the whole text would not do.
        for (const wchar_t character : typed)
            ::SendMessageW(editor, WM_CHAR, character, 0);
        ::SendMessageW(editor, WM_GETTEXT, std::size(before), reinterpret_cast<LPARAM>(before));
        // The end of the session is asked for: the copy is written before the save prompt, which nobody answers.
        ::PostMessageW(mainWindow, WM_QUERYENDSESSION, 0, 0);
        // The prompt's appearance is the sign that the copy is already written, so the kill must
        // wait for it. The request was posted because a sent message would not return while the
        // prompt is up.
        ASSERT_NE(WaitForWindow(first, IsMessageBox), nullptr);
        ::TerminateProcess(first.Handle(), 9);
        // TerminateProcess only starts the ending. Waiting lets the process release its files
        // before the folder is counted.
        first.Wait();
    }
    ASSERT_EQ(FileCount(recovery), 1u) << "no recovery copy was left";

    const platform::Process second = platform::Process::Start(command, folder.Path());
    const HWND question = WaitForWindow(second, IsMessageBox);
    ASSERT_NE(question, nullptr) << "the copy was not offered";
    const std::vector<std::wstring> texts = ChildTexts(question);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        platform::Widen(documents::RecoveryQuestion("Fichier non enregistr\u00E9"))),
              texts.end());
    ::PostMessageW(question, WM_COMMAND, IDYES, 0);
    // The title is part of the condition because the window may exist before the text is back; the
    // wait lasts until the restored text is marked as modified.
    const HWND mainWindow = WaitForWindow(second, [](HWND window) {
        return ClassOf(window) == L"TMain" &&
               TextOf(window) == L"Quillon - [Fichier non enregistr\u00E9 (Modifi\u00E9)]";
    });
    ASSERT_NE(mainWindow, nullptr) << "the text came back unmodified or not at all";
    const HWND editor = ::FindWindowExW(mainWindow, nullptr, L"QuillonBatchEditor", nullptr);
    // WM_GETTEXT is a system message whose buffer Windows carries between processes, so a local
    // array works here.
    wchar_t text[64] = {};
    ::SendMessageW(editor, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::wstring(text), std::wstring(before));
    // Two failed reads would give two empty, equal texts. The length, 13 characters for the typed
    // line, rules that out, and it holds because the replacements are expected to keep the length.
    EXPECT_EQ(std::wstring(text).size(), typed.size());

    // The user lets the text go at a normal close: nothing is offered again.
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    const HWND savePrompt = WaitForWindow(second, IsMessageBox);
    ASSERT_NE(savePrompt, nullptr);
    ::PostMessageW(savePrompt, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(second.Wait(), 0u);
    // The removed copy and a missing folder both count as 0.
    EXPECT_EQ(FileCount(recovery), 0u);
}

// Answers the first-start windows in stages: 0 waits for the details dialog, 1 waits until it has
// closed and the welcome window can be answered, 2 means both have been answered. Tests fill the
// first two members by aggregate initialization and read the rest after the modal call returns.
struct FirstStartDriver {
    std::wstring name;
    std::wstring company;
    int stage = 0;
    int ticks = 0;
    bool detailsOwnedByVisibleWelcome = false;
    std::wstring presetName{};
    std::wstring presetCompany{};

    // A timer callback gets no pointer of the caller's, so the driver is found here. It must point
    // to a living driver for as long as the timer runs.
    static inline FirstStartDriver* current = nullptr;

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        FirstStartDriver& driver = *current;
        // Both lookups give null while the window is not open, and the stages below depend on
        // that.
        const HWND welcome = ::FindWindowW(L"#32770", L"Quillon - Bienvenue !");
        const HWND details = ::FindWindowW(L"#32770", L"Personnalisez votre copie");
        // 200 ticks of 50 ms are about 10 seconds. From then on each tick cancels whatever is
        // still open, so the modal call returns and the test fails on its checks instead of
        // hanging.
        if (++driver.ticks > 200) {
            for (const HWND window : {details, welcome}) {
                if (window != nullptr)
                    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
            }
            return;
        }
        if (driver.stage == 0 && details != nullptr) {
            // Recorded now, as this is the moment when both windows are open; after the modal call
            // there is nothing left to ask.
            driver.detailsOwnedByVisibleWelcome =
                welcome != nullptr && ::GetWindow(details, GW_OWNER) == welcome && ::IsWindowVisible(welcome);
            // The boxes are read before the driver's own texts replace what the preset put there.
            wchar_t preset[128] = {};
            ::GetDlgItemTextW(details, PersonalDetailsDialog::kNameId, preset, 128);
            driver.presetName = preset;
            ::GetDlgItemTextW(details, PersonalDetailsDialog::kCompanyId, preset, 128);
            driver.presetCompany = preset;
            ::SetDlgItemTextW(details, PersonalDetailsDialog::kNameId, driver.name.c_str());
            ::SetDlgItemTextW(details, PersonalDetailsDialog::kCompanyId, driver.company.c_str());
            ::PostMessageW(details, WM_COMMAND, IDOK, 0);
            // OK was posted, so the dialog may still be open at the next tick. Stage 1 therefore
            // also asks for the dialog to be gone before the welcome window is answered.
            driver.stage = 1;
        } else if (driver.stage == 1 && details == nullptr && welcome != nullptr) {
            ::PostMessageW(welcome, WM_COMMAND, IDOK, 0);
            driver.stage = 2;
        }
    }
};

// An empty or blank name, a tab included, is stored as the default user and a blank company as
// three spaces, while other texts go to the file unchanged.
TEST(FirstStart, ThePersonalDetailsAreWrittenToUserInfHoweverBlank) {
    const struct {
        const char* label;
        std::wstring name;
        std::wstring company;
        // The expected bytes of the file: the capital E with its accent is the single ANSI byte
        // C9. The hex escape ends there because the following "l" is not a hex digit.
        std::string storedUser;
        std::string storedOrganization;
    } cases[] = {
        {"both fields empty", L"", L"", "Utilisateur de Quillon", "   "},
        {"blanks only", L"  \t", L"   ", "Utilisateur de Quillon", "   "},
        {"texts kept as typed", L"\u00C9lodie Martin", L"Norvane & Cie", "\xC9lodie Martin", "Norvane & Cie"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        TemporaryFolder folder("user");
        const std::filesystem::path userInf = folder.Path() / "user.inf";
        FirstStartDriver driver{testCase.name, testCase.company};
        FirstStartDriver::current = &driver;
        // With no window the system chooses the identifier, so the returned value is the one to
        // kill. The ticks arrive through the message loop of the modal window.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &FirstStartDriver::Tick);

        WelcomeWindow welcome(userInf);
        // Returns once the driver has answered both windows or its time has run out.
        welcome.ShowModal(nullptr);
        ::KillTimer(nullptr, timer);

        EXPECT_EQ(driver.stage, 2);
        EXPECT_TRUE(driver.detailsOwnedByVisibleWelcome) << "the details dialog opens on top of the welcome window";
        // Fatal, because the next check reads the file.
        ASSERT_TRUE(platform::FileExists(userInf));
        EXPECT_EQ(platform::ReadFileBytes(userInf), "[Registration]\r\nUser=" + testCase.storedUser +
                                                        "\r\nOrganization=" + testCase.storedOrganization + "\r\n");
        // The completed details must also be the current ones in this process, without a restart.
        // The stored bytes are widened again for the comparison.
        EXPECT_EQ(CurrentUserDetails().userName, platform::WidenAnsi(testCase.storedUser));
        EXPECT_EQ(CurrentUserDetails().userOrganization, platform::WidenAnsi(testCase.storedOrganization));
    }
}

// Here the details come back as a return value. The empty row shows that clearing the preset boxes
// gives the defaults and does not bring the preset back.
TEST(FirstStart, TheCallerGetsTheCompletedDetailsAndThePresetFillsTheBoxes) {
    const struct {
        const char* label;
        std::wstring name;
        std::wstring company;
        std::wstring completedName;
        std::wstring completedCompany;
    } cases[] = {
        {"both fields empty", L"", L"", L"Utilisateur de Quillon", L"   "},
        {"texts kept as typed", L"\u00C9lodie Martin", L"Norvane & Cie", L"\u00C9lodie Martin", L"Norvane & Cie"},
    };
    // Differs from the texts the driver types, so a preset that slipped through into the result
    // would be noticed.
    const UserDetails preset{L"Jean Pr\u00E9rempli", L"Soci\u00E9t\u00E9 d'origine"};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        FirstStartDriver driver{testCase.name, testCase.company};
        FirstStartDriver::current = &driver;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &FirstStartDriver::Tick);
        const UserDetails details = AskFirstStartDetails(nullptr, preset);
        ::KillTimer(nullptr, timer);

        EXPECT_EQ(driver.stage, 2);
        EXPECT_TRUE(driver.detailsOwnedByVisibleWelcome) << "the details dialog opens on top of the welcome window";
        EXPECT_EQ(driver.presetName, preset.userName);
        EXPECT_EQ(driver.presetCompany, preset.userOrganization);
        EXPECT_EQ(details.userName, testCase.completedName);
        EXPECT_EQ(details.userOrganization, testCase.completedCompany);
    }
}

TEST(Splash, ABorderlessWindowOf395By248CentredOnTheScreen) {
    SplashWindow splash;
    ASSERT_TRUE(splash.Show());
    EXPECT_TRUE(::IsWindowVisible(splash.Handle()));
    RECT client{};
    ::GetClientRect(splash.Handle(), &client);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, 395);
    EXPECT_EQ(client.bottom, 248);
    RECT frame{};
    ::GetWindowRect(splash.Handle(), &frame);
    // The outer width equals the client width, which leaves no room for a side border.
    EXPECT_EQ(frame.right - frame.left, 395) << "no border, no caption";
    // Integer division drops the half pixel: a screen 1024 wide gives (1024 - 395) / 2 = 314, and
    // one 768 high gives a top of 260.
    EXPECT_EQ(frame.left, (::GetSystemMetrics(SM_CXSCREEN) - 395) / 2);
    EXPECT_EQ(frame.top, (::GetSystemMetrics(SM_CYSCREEN) - 248) / 2);
}

// The two defaults differ: a missing organization reads as "Utilisateur de Quillon", a missing
// user as an empty text.
TEST(UserInf, MissingKeysReadAsTheirDefaults) {
    const struct {
        const char* label;
        std::string text;
        std::wstring user;
        std::wstring organization;
    } cases[] = {
        {"both keys", "[Registration]\r\nUser=Jean\r\nOrganization=Norvane\r\n", L"Jean", L"Norvane"},
        {"no organization", "[Registration]\r\nUser=Jean\r\n", L"Jean", L"Utilisateur de Quillon"},
        {"no user", "[Registration]\r\nOrganization=Norvane\r\n", L"", L"Norvane"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        TemporaryFolder folder("read");
        platform::WriteFileBytes(folder.Path() / "user.inf", testCase.text);
        const UserDetails details = ReadUserDetails(folder.Path() / "user.inf");
        EXPECT_EQ(details.userName, testCase.user);
        EXPECT_EQ(details.userOrganization, testCase.organization);
    }
}

}  // namespace
}  // namespace quillon::app
