// Test runs with Wine's own cmd.exe and real files: each batch under test writes evidence files (its parameters,
// its current folder, its own name) that the tests read back after the run.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/wine/run/run_fixture.h"

namespace quillon::run {
namespace {

using namespace run_test;

// Runs real batches through the run commands, and later through a bare launcher, and judges them
// by the evidence files the scripts leave behind. A typical test writes or types a batch, loads it
// into the fake host, queues the answers to expected prompts and then calls a command that blocks
// until the batch has ended. Whatever must happen during that wait is scheduled beforehand with
// DoDuringWait, and a ping in the script keeps the run alive long enough for it. Evidence is read
// after the run has returned, together with checks that wrappers are gone and that no unexpected
// prompt appeared.
TEST_F(RunTest, RunCommandsHaveTheirCaptionsAndShortcuts) {
    struct Expected {
        const char* name;
        const char* caption;
        ui::ShortCut shortCut;
    };
    const Expected table[] = {
        {"SoftTestCurrent", "du fichier &courant", ui::MakeShortCut(VK_F9)},
        {"SoftTestSaved", "du fichier &enregistré", ui::MakeShortCut(VK_F9, ui::kShiftFlag)},
        {"SoftSetParams", "&Paramètres...", ui::kNoShortCut},
        {"SoftCon", "C&onsole MS DOS", ui::MakeShortCut(VK_F6)},
        {"softRunDialog", "&Exécuter...", ui::kNoShortCut},
    };
    for (const Expected& expected : table) {
        // The assertion below stops the test on an unknown name, before the pointer is used.
        const ui::Action* action = host_.actions.Table().Find(expected.name);
        ASSERT_NE(action, nullptr) << expected.name;
        EXPECT_EQ(action->caption, expected.caption) << expected.name;
        EXPECT_EQ(action->shortCut, expected.shortCut) << expected.name;
        EXPECT_EQ(action->category, "Programme") << expected.name;
    }
}

TEST_F(RunTest, SavedDocumentRunsBesideItselfWithParametersAndTheWrapperIsDeletedAfterwards) {
    // The document lies in a subfolder while its evidence goes to folder_ itself, so where.txt can
    // tell the document's folder from the test's own.
    const std::filesystem::path document = WriteFile(folder_ / "doc" / "essai.bat", EvidenceBatch());
    ASSERT_TRUE(host_.LoadDocument(document));
    ApplyParameters(L"un deux");
    {
        // The inner scope ends the watchdog as soon as the run returns, before the evidence is
        // examined.
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[un] [deux]");
    // The batch reports its own name, which shows that a wrapper ran and not the document: "~$" is
    // put before "essai.bat".
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "~$essai.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "doc").wstring()));
    EXPECT_FALSE(platform::FileExists(folder_ / "doc" / "~$essai.bat")) << "the wrapper was left behind";
    // The message calls front() only when the expectation fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(prompts_.Asked().empty()) << prompts_.Asked().front().text;
}

TEST_F(RunTest, UntitledDocumentRunsTmpBatFromTheTemporaryFolder) {
    // No document is loaded, so the text has no folder of its own to run in.
    Editor().SetSelText(EvidenceBatch());
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    const std::wstring tempFolder = run::GetWinTempDir();
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi(tempFolder));
    // Empty parameters: the batch still starts, with nothing in %1 and %2.
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[] []");
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(tempFolder) / L"tmp.bat"));
    EXPECT_TRUE(prompts_.Asked().empty()) << "an untitled document runs without a warning";
    EXPECT_TRUE(Editor().Text().find("echo [%1] [%2]") != std::string::npos) << "the editor lost its text";
}

// Two runs of the same document at once (a nested run here, a second instance alike): each runs its own wrapper to
// its last line, and neither removes the other's.
TEST_F(RunTest, NestedRunsOfTheSameDocumentEachRunTheirOwnWrapperToTheEnd) {
    // Three pings take about two seconds, which leaves time for the nested run to start while the
    // first wrapper is still in use. The name is appended with >> because both runs write to the
    // same evidence file.
    const std::filesystem::path document =
        WriteFile(folder_ / "doc" / "essai.bat", "@echo off\r\nping -n 3 127.0.0.1 >nul\r\necho %~nx0>> \"" +
                                                     platform::NarrowAnsi(folder_.wstring()) + "\\ends.txt\"\r\n");
    ASSERT_TRUE(host_.LoadDocument(document));
    // Must be scheduled before the outer run, whose call blocks. After 300 ms the outer wrapper
    // exists, so the nested run takes the name with "-2".
    DoDuringWait(300, [this] { runs_.SoftTestCurrent(); });
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    // Both consoles run at once; either may end first.
    const std::string ends = ReadEvidence(Evidence("ends.txt"));
    EXPECT_TRUE(ends == "~$essai-2.bat\r\n~$essai.bat" || ends == "~$essai.bat\r\n~$essai-2.bat")
        << "a run lost the end of its script: " << ends;
    for (const wchar_t* name : {L"~$essai.bat", L"~$essai-2.bat"})
        EXPECT_FALSE(platform::FileExists(folder_ / "doc" / name)) << platform::Narrow(name) << " was left behind";
    EXPECT_TRUE(prompts_.Asked().empty());
}

TEST_F(RunTest, AUsersOwnFileOfTheWrappersNameIsNeitherWrittenOverNorDeleted) {
    const std::filesystem::path document = WriteFile(folder_ / "doc" / "essai.bat", EvidenceBatch());
    // Plain notes instead of a batch: overwriting them would change the bytes compared below, and
    // running them would leave no name.txt.
    const std::filesystem::path own = WriteFile(folder_ / "doc" / "~$essai.bat", "mes notes\r\n");
    ASSERT_TRUE(host_.LoadDocument(document));
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    // The number goes before the extension, so the second choice still ends in ".bat" and cmd.exe
    // can run it.
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "~$essai-2.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "doc").wstring()));
    ASSERT_TRUE(platform::FileExists(own));
    EXPECT_EQ(platform::ReadFileBytes(own), "mes notes\r\n");
    EXPECT_FALSE(platform::FileExists(folder_ / "doc" / "~$essai-2.bat"));
}

// A document without a batch extension still runs as a batch: its wrapper ends with ".bat".
TEST_F(RunTest, ADocumentNamedLikeAnotherKindOfFileRunsAsABatch) {
    // std::filesystem sees no extension in these names, since a leading dot starts the stem:
    // ".txt" is all stem. The wrappers are "~$.txt.bat", "~$.com.bat" and "~$lisezmoi.bat".
    for (const char* name : {".txt", ".com", "lisezmoi"}) {
        // Names the pass in failure messages. The evidence of the previous pass is deleted next,
        // so that an old name.txt cannot be taken for this one.
        SCOPED_TRACE(name);
        ::DeleteFileW(Evidence("name.txt").c_str());
        const std::filesystem::path document = WriteFile(folder_ / "doc" / name, EvidenceBatch());
        ASSERT_TRUE(host_.LoadDocument(document));
        {
            const Watchdog watchdog;
            runs_.SoftTestCurrent();
        }
        ExpectNoWatchdog();
        EXPECT_EQ(ReadEvidence(Evidence("name.txt")), std::string("~$") + name + ".bat");
    }
}

TEST_F(RunTest, WritingTheDocumentDuringATestOfTheSavedFileAsksFirst) {
    // Two pings last about a second, so the file is still running when the question is put after
    // 300 ms.
    const std::filesystem::path document =
        WriteFile(folder_ / "doc" / "essai.bat", "@echo off\r\nping -n 2 127.0.0.1 >nul\r\n");
    ASSERT_TRUE(host_.LoadDocument(document));
    const struct {
        ui::MessageAnswer answer;
        bool mayWrite;
    } cases[] = {{ui::MessageAnswer::No, false}, {ui::MessageAnswer::Yes, true}};
    for (const auto& c : cases) {
        // prompts_ is a reference to the host's prompts, so this assignment resets the object the
        // host uses. Without it the question of the first pass would be counted in the second.
        prompts_ = ui::ScriptedPrompts();
        prompts_.AnswerMessage(c.answer);
        // Both stay empty if the scheduled call never happens, and an empty optional equals
        // neither true nor false, so the comparisons below would fail.
        std::optional<bool> answered;
        std::optional<bool> otherFile;
        DoDuringWait(300, [&] {
            answered = host_.MayWriteDocument(document);
            otherFile = host_.MayWriteDocument(folder_ / "doc" / "autre.bat");
        });
        {
            const Watchdog watchdog;
            // This command runs the document itself rather than a copy, which is why saving over
            // it during the run needs a confirmation.
            runs_.SoftTestSaved();
        }
        ExpectNoWatchdog();
        ASSERT_EQ(prompts_.Asked().size(), 1u) << "asked for the running file only";
        EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Confirmation);
        EXPECT_EQ(
            prompts_.Asked()[0].text,
            "Le fichier \"" + platform::Narrow(host_.File().Path().wstring()) +
                "\" est en cours d'exécution. La console lit la suite du batch dans ce "
                "fichier, à l'endroit où elle s'est arrêtée : si vous l'enregistrez maintenant, elle continuera dans "
                "le nouveau texte à partir de cette position et pourra exécuter des commandes coupées ou sauter des "
                "lignes. Enregistrer quand même ?");
        EXPECT_EQ(answered, c.mayWrite);
        // Expected in both passes, even when the answer is No: a path that is not running is
        // allowed without a question.
        EXPECT_EQ(otherFile, true);
    }
    // Once the run is over, nothing is asked.
    prompts_ = ui::ScriptedPrompts();
    EXPECT_TRUE(host_.MayWriteDocument(document));
    EXPECT_TRUE(prompts_.Asked().empty());
}

// A folder that refuses the wrapper falls back to the temporary folder with the warning. The refusal here is a name
// too long for the file system: "~$" plus a document name of 254 characters.
TEST_F(RunTest, AFolderThatRefusesTheWrapperFallsBackToTheTemporaryFolderWithTheWarning) {
    // 250 letters and ".bat" make 254 characters, which still fits the usual limit of 255 for a
    // name. The two characters of "~$" bring the wrapper to 256.
    const std::filesystem::path document =
        WriteFile(folder_ / "doc" / (std::string(250, 'a') + ".bat"), EvidenceBatch());
    ASSERT_TRUE(host_.LoadDocument(document));
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(prompts_.Asked()[0].text, kTemporaryFolderWarning);
    // The fallback uses the same name and folder as an untitled document.
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi(run::GetWinTempDir()));
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(run::GetWinTempDir()) / L"tmp.bat"));
}

TEST_F(RunTest, SavedFileTestRunsTheFileOnDiskAndWarnsAboutUnsavedChanges) {
    // Blanks in the path: the short name is quoted anyway.
    const std::filesystem::path document =
        WriteFile(folder_ / "dossier avec blancs" / "mon essai.bat", EvidenceBatch());
    ASSERT_TRUE(host_.LoadDocument(document));
    // Inserted after loading, so the editor and the file now differ. The assertion that follows
    // makes sure of it, because the warning depends on unsaved changes.
    Editor().SetSelText("rem changed in the editor only\r\n");
    ASSERT_TRUE(Editor().IsModified());
    ApplyParameters(L"alpha beta");
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    {
        const Watchdog watchdog;
        runs_.SoftTestSaved();
    }
    ExpectNoWatchdog();
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Warning);
    // rfind with position 0 can match only at the start, so this checks how the message begins
    // without fixing the rest.
    EXPECT_EQ(prompts_.Asked()[0].text.rfind("Votre batch va être testé dans son répertoire", 0), 0u)
        << prompts_.Asked()[0].text;
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[alpha] [beta]");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "dossier avec blancs").wstring()));
    EXPECT_EQ(platform::ReadFileBytes(document), EvidenceBatch()) << "the file on disk must run unchanged";
    // Still modified: the run must not save the editor's text on the way.
    EXPECT_TRUE(Editor().IsModified());
}

TEST_F(RunTest, SavedFileTestRefusesADocumentThatIsNotOnDisk) {
    const std::filesystem::path vanished = WriteFile(folder_ / "parti.bat", EvidenceBatch());
    struct Case {
        const char* label;
        bool load;
    };
    // The untitled case has to come first, because the second case loads a document and the host
    // keeps it from then on.
    for (const Case& test : {Case{"untitled", false}, Case{"vanished", true}}) {
        SCOPED_TRACE(test.label);
        prompts_ = ui::ScriptedPrompts();
        if (test.load) {
            ASSERT_TRUE(host_.LoadDocument(vanished));
            // Deleted after loading, so the host knows a path but there is no file behind it.
            std::filesystem::remove(vanished);
        }
        prompts_.AnswerMessage(ui::MessageAnswer::Ok);
        runs_.SoftTestSaved();
        ASSERT_EQ(prompts_.Asked().size(), 1u);
        EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Error);
        EXPECT_EQ(prompts_.Asked()[0].text, kNotSavedError);
        EXPECT_FALSE(platform::FileExists(Evidence("result.txt"))) << "nothing may run";
    }
}

TEST_F(RunTest, ParametersWindowStoresOnApplyAndKeepsTheStoredValueOnCancel) {
    // The percent sign must come back unchanged, both from the commands and from the settings
    // store.
    ApplyParameters(L"premier %second");
    EXPECT_EQ(runs_.BatchParameters(), "premier %second");
    EXPECT_EQ(Settings().Read(run::kBatchParamsSetting), "premier %second");

    // Runs inside the modal window that SoftSetParams opens further down. A failed assertion in
    // the lambda leaves only the lambda, not the test.
    DoDuringWait(200, [] {
        const HWND dialog = ::FindWindowW(L"#32770", L"Param\u00E8tres");
        ASSERT_NE(dialog, nullptr);
        wchar_t shown[64] = {};
        ::GetDlgItemTextW(dialog, run::TwndBatchParams::kEditId, shown, 64);
        EXPECT_EQ(std::wstring(shown), L"premier %second") << "the window shows the stored parameters";
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, run::TwndBatchParams::kEditId));
        ::SetDlgItemTextW(dialog, run::TwndBatchParams::kEditId, L"abandonn\u00E9");
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    runs_.SoftSetParams();
    // The abandoned text must have reached neither the value in memory nor the stored setting.
    EXPECT_EQ(runs_.BatchParameters(), "premier %second");
    EXPECT_EQ(Settings().Read(run::kBatchParamsSetting), "premier %second");
}

TEST_F(RunTest, ParametersWindowHasItsDesignedClientSize) {
    DoDuringWait(200, [] {
        const HWND dialog = ::FindWindowW(L"#32770", L"Param\u00E8tres");
        ASSERT_NE(dialog, nullptr);
        RECT client{};
        ::GetClientRect(dialog, &client);
        EXPECT_EQ(client.right, run::TwndBatchParams::kClientWidth);
        EXPECT_EQ(client.bottom, run::TwndBatchParams::kClientHeight);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    runs_.SoftSetParams();
}

TEST_F(RunTest, MinimizeSettingMinimisesDuringTheRunAndRestoresAfterwards) {
    // Written straight to the store, so the commands have to load their settings again before they
    // take it into account.
    Settings().Write(run::kMinimizeSetting, true);
    runs_.LoadSettings();
    ::ShowWindow(host_.Handle(), SW_SHOWNORMAL);
    Editor().SetSelText(EvidenceBatch("ping -n 2 127.0.0.1 >nul\r\n"));
    // Starts as false, so the test also fails if the scheduled look at the window never takes
    // place.
    bool iconicDuringRun = false;
    DoDuringWait(300, [&] { iconicDuringRun = ::IsIconic(host_.Handle()) != FALSE; });
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_TRUE(iconicDuringRun);
    EXPECT_FALSE(::IsIconic(host_.Handle())) << "the window stayed minimised after the run";
}

TEST_F(RunTest, RunsNestAndTheWindowStaysUsableDuringAWait) {
    // The outer batch lasts about two seconds, and the inner one has to start within that time.
    Editor().SetSelText(EvidenceBatch("ping -n 3 127.0.0.1 >nul\r\n"));
    const std::filesystem::path inner =
        WriteFile(folder_ / "inner.bat",
                  "@echo off\r\necho interne> \"" + platform::NarrowAnsi(folder_.wstring()) + "\\inner.txt\"\r\n");
    std::vector<std::string> order;
    int depthDuringInner = 0;
    DoDuringWait(300, [&] {
        // Read before the inner run starts, so it counts the outer run alone.
        depthDuringInner = host_.launcher.ActiveRuns();
        // The editor answers while the outer run waits.
        ::SendMessageW(Editor().Handle(), WM_CHAR, L'x', 0);
        EXPECT_TRUE(host_.launcher.RunProgram(L"\"" + inner.wstring() + L"\"", folder_, true));
        order.push_back("inner");
    });
    {
        const Watchdog watchdog;
        runs_.SoftTestCurrent();
    }
    // The inner run is called from within the outer one's wait, so the outer call cannot return
    // before the inner has. That nesting fixes the order checked below, whichever batch is longer.
    order.push_back("outer");
    ExpectNoWatchdog();
    EXPECT_EQ(depthDuringInner, 1) << "the inner run did not start during the outer one's wait";
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(ReadEvidence(Evidence("inner.txt")), "interne");
    EXPECT_EQ(host_.launcher.ActiveRuns(), 0);
    EXPECT_NE(Editor().Text().find('x'), std::string::npos) << "typing during the wait was lost";
}

// Takes the folder and evidence helpers without the fake host; each test builds its own launcher
// and prompts.
class LauncherTest : public RunFolderTest {};

TEST_F(LauncherTest, EmptyCommandLineOrACommandThatCannotStartReturnsFalseSilently) {
    ui::ScriptedPrompts prompts;
    host::ProcessLauncher launcher(prompts);
    EXPECT_FALSE(launcher.RunProgram(L"", folder_, true));
    EXPECT_FALSE(launcher.RunProgram(L"\"" + (folder_ / L"absent.exe").wstring() + L"\"", folder_, true));
    EXPECT_TRUE(prompts.Asked().empty());
    // A start that fails must not stay counted as an active run.
    EXPECT_EQ(launcher.ActiveRuns(), 0);
}

TEST_F(LauncherTest, DebugModeShowsTheWarningInsteadOfWaiting) {
    ui::ScriptedPrompts prompts;
    host::ProcessLauncher launcher(prompts);
    launcher.SetDebugMode(true);
    // The batch writes end.txt only after about two seconds of pings, so a missing file right
    // after the call proves that the launcher did not wait.
    const std::filesystem::path batch =
        WriteFile(folder_ / "lent.bat", "@echo off\r\nping -n 3 127.0.0.1 >nul\r\necho fini> \"" +
                                            platform::NarrowAnsi(folder_.wstring()) + "\\end.txt\"\r\n");
    prompts.AnswerMessage(ui::MessageAnswer::Ok);
    // True means that the batch was started; in debug mode it is still running at this point.
    EXPECT_TRUE(launcher.RunProgram(L"\"" + batch.wstring() + L"\"", folder_, true));
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(prompts.Asked()[0].text, kDebugModeWarning);
    EXPECT_FALSE(platform::FileExists(Evidence("end.txt"))) << "the launcher waited for the end of the batch";
    // Lets the batch finish before its folder is removed.
    for (int tries = 0; tries < 100 && !platform::FileExists(Evidence("end.txt")); ++tries)
        ::Sleep(100);
}

// A figure for the report, not an assertion: processor time of this process while a run of about five seconds
// waits.
TEST_F(LauncherTest, ProcessorTimeWhileWaitingIsReported) {
    ui::ScriptedPrompts prompts;
    host::ProcessLauncher launcher(prompts);
    const std::filesystem::path batch = WriteFile(folder_ / "attente.bat", "@echo off\r\nping -n 6 127.0.0.1 >nul\r\n");
    const auto processorTime = [] {
        FILETIME creation{}, exit{}, kernel{}, user{};
        ::GetProcessTimes(::GetCurrentProcess(), &creation, &exit, &kernel, &user);
        const auto ticks = [](FILETIME time) {
            // Widened to 64 bits before the shift, because shifting a 32-bit value by 32 is
            // undefined. A high part of 1 and a low part of 0 give 4294967296 ticks.
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        // A FILETIME counts units of 100 nanoseconds, 10000 to the millisecond: 250000 ticks of
        // kernel and user time together are 25 ms.
        return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;  // milliseconds
    };
    const double cpuBefore = processorTime();
    const auto wallBefore = std::chrono::steady_clock::now();
    {
        const Watchdog watchdog;
        EXPECT_TRUE(launcher.RunProgram(L"\"" + batch.wstring() + L"\"", folder_, true));
    }
    // steady_clock is not affected by changes to the system time during the wait.
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
    // Covers this process alone. The time used by cmd.exe and ping is not in it, so the figure
    // reflects the cost of waiting.
    const double cpuMs = processorTime() - cpuBefore;
    ExpectNoWatchdog();
    std::printf("[ figure ] processor time while waiting: %.0f ms over %.0f ms of wall time\n", cpuMs, wallMs);
    // The cast drops the fraction: 12.7 ms is recorded as 12.
    RecordProperty("WaitProcessorMs", static_cast<int>(cpuMs));
    RecordProperty("WaitWallMs", static_cast<int>(wallMs));
}

TEST(RunDialogTest, TheShellExportsItsRunBoxByOrdinal) {
    const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    // MAKEINTRESOURCEA puts the number where a name would go, which makes GetProcAddress look the
    // function up by ordinal.
    EXPECT_NE(::GetProcAddress(shell, MAKEINTRESOURCEA(61)), nullptr) << "RunFileDlg (ordinal 61) is missing";
    ::FreeLibrary(shell);
}

}  // namespace
}  // namespace quillon::run
