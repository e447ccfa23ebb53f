// Test runs with Wine's own cmd.exe and real files: each batch under test writes evidence files (its parameters,
// its current folder, its own name) that the tests read back after the run.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "appshell/settings_store.h"
#include "core/ui/scripted_prompts.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "run/process_launcher.h"
#include "run/wrapper_place.h"

namespace quillon::app {
namespace {

using ui::MessageKind;
using ui::PromptKind;

constexpr char kTemporaryFolderWarning[] =
    "Impossible de sauvegarder votre fichier dans le même répertoire que le fichier enregistré. Le batch va être "
    "testé dans un répertoire temporaire.";
constexpr char kNotSavedError[] = "Votre fichier doit-être enregistré pour être testé par cette fonction.";
constexpr char kDebugModeWarning[] =
    "Vous êtes en mode Debug : La détection de fin de compilation n'est pas détectée par ce mode. Appuyez sur Ok "
    "lorsque la compilation est terminée.";

// A run that has not ended by then has hung: its processes are ended and the test fails.
constexpr UINT kRunTimeoutMs = 60000;

// Test-wide record of the watchdog, read by the fixture after each run.
bool watchdogFired = false;

// Ends every process started by this one (the interpreters of the runs), so that a hung run returns.
void CALLBACK EndChildProcesses(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    watchdogFired = true;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != ::GetCurrentProcessId())
            continue;
        if (const HANDLE child = ::OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            ::TerminateProcess(child, 1);
            ::CloseHandle(child);
        }
    }
    ::CloseHandle(snapshot);
}

// The watchdog of one run: armed for its scope.
class Watchdog {
public:
    Watchdog() : timer_(::SetTimer(nullptr, 0, kRunTimeoutMs, &EndChildProcesses)) { watchdogFired = false; }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() { ::KillTimer(nullptr, timer_); }

private:
    UINT_PTR timer_;
};

// Something to do once, from inside a pumped wait: a thread timer fires only while messages are dispatched.
std::function<void()> pendingAction;
void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}
void DoDuringWait(UINT delayMs, std::function<void()> action) {
    pendingAction = std::move(action);
    ::SetTimer(nullptr, 0, delayMs, &RunPendingAction);
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string ReadEvidence(const std::filesystem::path& path) {
    return platform::FileExists(path) ? Trimmed(platform::ReadFileBytes(path)) : std::string("<absent>");
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void MakeFolderWritable(const std::filesystem::path& folder);

class RunTest : public ::testing::Test {
protected:
    RunTest() {
        folder_ = platform::TempFolder() /
                  ("quillon-run-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(::GetTickCount()));
        std::filesystem::create_directories(folder_);
        location_.productKeyPath = "Software\\QuillonRunTests";
        location_.settingsKeyPath = "Software\\QuillonRunTests\\Settings";
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
        // Runs end by themselves: no key to press after the script.
        appshell::SettingsStore(location_).WriteFlag("AutoPause", false);
    }

    ~RunTest() override {
        window_.reset();
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
        std::error_code ignored;
        ::SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_NORMAL);
        MakeFolderWritable(folder_ / "lecture");
        std::filesystem::remove_all(folder_, ignored);
    }

    TMain& Window() {
        if (!window_) {
            INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
            ::InitCommonControlsEx(&controls);
            window_ = std::make_unique<TMain>(prompts_, folder_, location_);
            EXPECT_TRUE(window_->Create());
        }
        return *window_;
    }

    appshell::SettingsStore Settings() const { return appshell::SettingsStore(location_); }

    std::filesystem::path Evidence(const std::string& name) const { return folder_ / name; }

    // A batch that records its parameters, its current folder and its own name in the test folder.
    std::string EvidenceBatch(const std::string& extraLines = {}) const {
        const std::string folder = platform::NarrowAnsi(folder_.wstring());
        return "@echo off\r\n"
               "echo [%1] [%2]> \"" +
               folder +
               "\\result.txt\"\r\n"
               "cd> \"" +
               folder +
               "\\where.txt\"\r\n"
               "echo %~nx0> \"" +
               folder + "\\name.txt\"\r\n" + extraLines;
    }

    std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    // Applies `parameters` through the parameters window, as the user would.
    void ApplyParameters(const std::wstring& parameters) {
        DoDuringWait(200, [parameters] {
            const HWND dialog = ::FindWindowW(L"#32770", L"Param\u00E8tres");
            ASSERT_NE(dialog, nullptr);
            ::SetDlgItemTextW(dialog, run::TwndBatchParams::kEditId, parameters.c_str());
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        });
        Window().SoftSetParams();
    }

    void ExpectNoWatchdog() { EXPECT_FALSE(watchdogFired) << "the run did not end by itself and was killed"; }

    std::filesystem::path folder_;
    appshell::SettingsLocation location_;
    ui::ScriptedPrompts prompts_;
    std::unique_ptr<TMain> window_;
};

TEST_F(RunTest, ProgrammeMenuOffersTheRunCommandsWithTheirShortcuts) {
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
        const ui::Action* action = Window().Actions().Table().Find(expected.name);
        ASSERT_NE(action, nullptr) << expected.name;
        EXPECT_EQ(action->caption, expected.caption) << expected.name;
        EXPECT_EQ(action->shortCut, expected.shortCut) << expected.name;
        EXPECT_EQ(action->category, "Programme") << expected.name;
    }
    const HMENU bar = ::GetMenu(Window().Handle());
    bool found = false;
    for (int index = 0; index < ::GetMenuItemCount(bar); ++index) {
        wchar_t text[64] = {};
        ::GetMenuStringW(bar, static_cast<UINT>(index), text, 64, MF_BYPOSITION);
        found = found || std::wstring(text) == L"&Programme";
    }
    EXPECT_TRUE(found) << "no \"&Programme\" menu in the menu bar";
}

TEST_F(RunTest, F9InTheEditorStartsTheCurrentFileTest) {
    Window().Editor().SetSelText(EvidenceBatch());
    MSG keyDown{Window().Editor().Handle(), WM_KEYDOWN, VK_F9, 0, 0, {}};
    {
        const Watchdog watchdog;
        EXPECT_TRUE(Window().PreTranslateMessage(keyDown));
    }
    ExpectNoWatchdog();
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
}

TEST_F(RunTest, SavedDocumentRunsBesideItselfWithParametersAndTheWrapperIsDeletedAfterwards) {
    const std::filesystem::path document = WriteFile(folder_ / "doc" / "essai.bat", EvidenceBatch());
    ASSERT_TRUE(Window().LoadDocument(document));
    ApplyParameters(L"un deux");
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[un] [deux]");
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "~$essai.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "doc").wstring()));
    EXPECT_EQ(Window().Launcher().PendingWrapperFile(), folder_ / "doc" / "~$essai.bat");
    EXPECT_FALSE(platform::FileExists(folder_ / "doc" / "~$essai.bat")) << "the wrapper was left behind";
    EXPECT_TRUE(prompts_.Asked().empty()) << prompts_.Asked().front().text;
}

TEST_F(RunTest, UntitledDocumentRunsTmpBatFromTheTemporaryFolder) {
    Window().Editor().SetSelText(EvidenceBatch());
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    ExpectNoWatchdog();
    const std::wstring tempFolder = run::GetWinTempDir();
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi(tempFolder));
    // Empty parameters: the batch still starts, with nothing in %1 and %2.
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[] []");
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(tempFolder) / L"tmp.bat"));
    EXPECT_TRUE(prompts_.Asked().empty()) << "an untitled document runs without a warning";
    EXPECT_TRUE(Window().Editor().Text().find("echo [%1] [%2]") != std::string::npos) << "the editor lost its text";
}

// Starts a Unix program under Wine, which runs non-PE executables itself; its end cannot be waited for, since the
// handle Wine returns does not follow a Unix process.
bool RunUnixCommand(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    std::wstring mutableLine = commandLine;
    if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return true;
}

// Under Wine: chmod on the Unix folder behind `folder`. False elsewhere or when it could not be run.
bool ChangeUnixMode(const std::filesystem::path& folder, const wchar_t* mode) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixFileName == nullptr)
        return false;
    char* unixPath = unixFileName(folder.c_str());
    if (unixPath == nullptr)
        return false;
    const std::wstring command = std::wstring(L"Z:\\bin\\chmod ") + mode + L" \"" + platform::Widen(unixPath) + L"\"";
    ::HeapFree(::GetProcessHeap(), 0, unixPath);
    return RunUnixCommand(command);
}

// Gives `folder` the read-only bit. Windows keeps the bit that SetFileAttributesW puts on a folder; Wine ignores it
// for folders and reports it for a folder without Unix write permission.
bool MakeFolderReadOnly(const std::filesystem::path& folder) {
    const auto readOnly = [&folder] { return (platform::GetAttributes(folder) & FILE_ATTRIBUTE_READONLY) != 0; };
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_READONLY);
    if (readOnly())
        return true;
    if (!ChangeUnixMode(folder, L"a-w"))
        return false;
    for (int tries = 0; tries < 100 && !readOnly(); ++tries)
        ::Sleep(50);
    return readOnly();
}

void MakeFolderWritable(const std::filesystem::path& folder) {
    ::SetFileAttributesW(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    const DWORD attributes = platform::GetAttributes(folder);
    if (attributes == platform::kInvalidAttributes || (attributes & FILE_ATTRIBUTE_READONLY) == 0 ||
        !ChangeUnixMode(folder, L"u+w"))
        return;
    for (int tries = 0; tries < 100 && (platform::GetAttributes(folder) & FILE_ATTRIBUTE_READONLY) != 0; ++tries)
        ::Sleep(50);
}

TEST_F(RunTest, ReadOnlyFolderFallsBackToTheTemporaryFolderWithTheWarning) {
    const std::filesystem::path document = WriteFile(folder_ / "lecture" / "essai.bat", EvidenceBatch());
    ASSERT_TRUE(Window().LoadDocument(document));
    if (!MakeFolderReadOnly(document.parent_path()))
        GTEST_SKIP() << "no way to give a folder the read-only bit on this system (attributes "
                     << platform::GetAttributes(document.parent_path()) << ")";
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    MakeFolderWritable(document.parent_path());
    ExpectNoWatchdog();
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(prompts_.Asked()[0].text, kTemporaryFolderWarning);
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi(run::GetWinTempDir()));
    EXPECT_FALSE(platform::FileExists(document.parent_path() / L"~$essai.bat"));
    EXPECT_FALSE(platform::FileExists(std::filesystem::path(run::GetWinTempDir()) / L"tmp.bat"));
}

TEST_F(RunTest, SavedFileTestRunsTheFileOnDiskAndWarnsAboutUnsavedChanges) {
    // Blanks in the path: the short name is quoted anyway.
    const std::filesystem::path document =
        WriteFile(folder_ / "dossier avec blancs" / "mon essai.bat", EvidenceBatch());
    ASSERT_TRUE(Window().LoadDocument(document));
    Window().Editor().SetSelText("rem changed in the editor only\r\n");
    ASSERT_TRUE(Window().Editor().IsModified());
    ApplyParameters(L"alpha beta");
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    {
        const Watchdog watchdog;
        Window().SoftTestSaved();
    }
    ExpectNoWatchdog();
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Warning);
    EXPECT_EQ(prompts_.Asked()[0].text.rfind("Votre batch va être testé dans son répertoire", 0), 0u)
        << prompts_.Asked()[0].text;
    EXPECT_EQ(ReadEvidence(Evidence("result.txt")), "[alpha] [beta]");
    EXPECT_EQ(ReadEvidence(Evidence("where.txt")), platform::NarrowAnsi((folder_ / "dossier avec blancs").wstring()));
    EXPECT_EQ(platform::ReadFileBytes(document), EvidenceBatch()) << "the file on disk must run unchanged";
    EXPECT_TRUE(Window().Editor().IsModified());
}

TEST_F(RunTest, SavedFileTestRefusesADocumentThatIsNotOnDisk) {
    const std::filesystem::path vanished = WriteFile(folder_ / "parti.bat", EvidenceBatch());
    struct Case {
        const char* label;
        bool load;
    };
    for (const Case& test : {Case{"untitled", false}, Case{"vanished", true}}) {
        SCOPED_TRACE(test.label);
        prompts_ = ui::ScriptedPrompts();
        if (test.load) {
            ASSERT_TRUE(Window().LoadDocument(vanished));
            std::filesystem::remove(vanished);
        }
        prompts_.AnswerMessage(ui::MessageAnswer::Ok);
        Window().SoftTestSaved();
        ASSERT_EQ(prompts_.Asked().size(), 1u);
        EXPECT_EQ(prompts_.Asked()[0].messageKind, MessageKind::Error);
        EXPECT_EQ(prompts_.Asked()[0].text, kNotSavedError);
        EXPECT_FALSE(platform::FileExists(Evidence("result.txt"))) << "nothing may run";
    }
}

TEST_F(RunTest, ParametersWindowStoresOnApplyAndKeepsTheStoredValueOnCancel) {
    ApplyParameters(L"premier %second");
    EXPECT_EQ(Window().BatchParameters(), "premier %second");
    EXPECT_EQ(Settings().ReadText("BatchParams"), "premier %second");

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
    Window().SoftSetParams();
    EXPECT_EQ(Window().BatchParameters(), "premier %second");
    EXPECT_EQ(Settings().ReadText("BatchParams"), "premier %second");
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
    Window().SoftSetParams();
}

TEST_F(RunTest, MinimizeSettingMinimisesDuringTheRunAndRestoresAfterwards) {
    Settings().WriteFlag("Minimize", true);
    ::ShowWindow(Window().Handle(), SW_SHOWNORMAL);
    Window().Editor().SetSelText(EvidenceBatch("ping -n 2 127.0.0.1 >nul\r\n"));
    bool iconicDuringRun = false;
    DoDuringWait(300, [&] { iconicDuringRun = ::IsIconic(Window().Handle()) != FALSE; });
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_TRUE(iconicDuringRun);
    EXPECT_FALSE(::IsIconic(Window().Handle())) << "the window stayed minimised after the run";
}

TEST_F(RunTest, CloseDuringARunTakesEffectWhenTheRunHasEnded) {
    Window().Editor().SetSelText(EvidenceBatch("ping -n 3 127.0.0.1 >nul\r\necho fini> \"" +
                                               platform::NarrowAnsi(folder_.wstring()) + "\\end.txt\"\r\n"));
    Window().Editor().SetModified(false);
    bool windowAliveAfterClose = false;
    DoDuringWait(300, [&] {
        ::SendMessageW(Window().Handle(), WM_CLOSE, 0, 0);
        windowAliveAfterClose = ::IsWindow(Window().Handle()) != FALSE;
    });
    const HWND handle = Window().Handle();
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    ExpectNoWatchdog();
    EXPECT_TRUE(windowAliveAfterClose) << "the window closed while the run was waiting";
    EXPECT_EQ(ReadEvidence(Evidence("end.txt")), "fini");
    EXPECT_TRUE(::IsWindow(handle)) << "the close is carried out from the message loop, after the run";
    PumpFor(1000);
    EXPECT_FALSE(::IsWindow(handle)) << "the close asked for during the run was lost";
    // The window posted WM_QUIT when it was destroyed; the test's message loop must not see it later.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

TEST_F(RunTest, RunsNestAndTheWindowStaysUsableDuringAWait) {
    Window().Editor().SetSelText(EvidenceBatch("ping -n 3 127.0.0.1 >nul\r\n"));
    const std::filesystem::path inner =
        WriteFile(folder_ / "inner.bat",
                  "@echo off\r\necho interne> \"" + platform::NarrowAnsi(folder_.wstring()) + "\\inner.txt\"\r\n");
    std::vector<std::string> order;
    int depthDuringInner = 0;
    DoDuringWait(300, [&] {
        depthDuringInner = Window().Launcher().ActiveRuns();
        // The editor answers while the outer run waits.
        ::SendMessageW(Window().Editor().Handle(), WM_CHAR, L'x', 0);
        EXPECT_TRUE(Window().Launcher().RunProgram(L"\"" + inner.wstring() + L"\"", folder_, true));
        order.push_back("inner");
    });
    {
        const Watchdog watchdog;
        Window().SoftTestCurrent();
    }
    order.push_back("outer");
    ExpectNoWatchdog();
    EXPECT_EQ(depthDuringInner, 1) << "the inner run did not start during the outer one's wait";
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(ReadEvidence(Evidence("inner.txt")), "interne");
    EXPECT_EQ(Window().Launcher().ActiveRuns(), 0);
    EXPECT_NE(Window().Editor().Text().find('x'), std::string::npos) << "typing during the wait was lost";
}

class LauncherTest : public RunTest {};

TEST_F(LauncherTest, EmptyCommandLineStartsNothingAndDeletesNothing) {
    ui::ScriptedPrompts prompts;
    run::ProcessLauncher launcher(prompts);
    const std::filesystem::path pending = WriteFile(folder_ / "pending.bat", "@echo off\r\n");
    launcher.SetPendingWrapperFile(pending);
    EXPECT_FALSE(launcher.RunProgram(L"", folder_, true));
    EXPECT_TRUE(platform::FileExists(pending));
}

TEST_F(LauncherTest, ACommandThatCannotStartReturnsFalseSilentlyAndStillDeletesThePendingWrapper) {
    ui::ScriptedPrompts prompts;
    run::ProcessLauncher launcher(prompts);
    const std::filesystem::path pending = WriteFile(folder_ / "pending.bat", "@echo off\r\n");
    launcher.SetPendingWrapperFile(pending);
    EXPECT_FALSE(launcher.RunProgram(L"\"" + (folder_ / L"absent.exe").wstring() + L"\"", folder_, true));
    EXPECT_FALSE(platform::FileExists(pending));
    EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(LauncherTest, DebugModeShowsTheWarningInsteadOfWaiting) {
    ui::ScriptedPrompts prompts;
    run::ProcessLauncher launcher(prompts);
    launcher.SetDebugMode(true);
    const std::filesystem::path batch =
        WriteFile(folder_ / "lent.bat", "@echo off\r\nping -n 3 127.0.0.1 >nul\r\necho fini> \"" +
                                            platform::NarrowAnsi(folder_.wstring()) + "\\end.txt\"\r\n");
    prompts.AnswerMessage(ui::MessageAnswer::Ok);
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
    run::ProcessLauncher launcher(prompts);
    const std::filesystem::path batch = WriteFile(folder_ / "attente.bat", "@echo off\r\nping -n 6 127.0.0.1 >nul\r\n");
    const auto processorTime = [] {
        FILETIME creation{}, exit{}, kernel{}, user{};
        ::GetProcessTimes(::GetCurrentProcess(), &creation, &exit, &kernel, &user);
        const auto ticks = [](FILETIME time) {
            return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
        };
        return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;  // milliseconds
    };
    const double cpuBefore = processorTime();
    const auto wallBefore = std::chrono::steady_clock::now();
    {
        const Watchdog watchdog;
        EXPECT_TRUE(launcher.RunProgram(L"\"" + batch.wstring() + L"\"", folder_, true));
    }
    const double wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpuMs = processorTime() - cpuBefore;
    ExpectNoWatchdog();
    std::printf("[ figure ] processor time while waiting: %.0f ms over %.0f ms of wall time\n", cpuMs, wallMs);
    RecordProperty("WaitProcessorMs", static_cast<int>(cpuMs));
    RecordProperty("WaitWallMs", static_cast<int>(wallMs));
}

TEST(RunDialogTest, TheShellExportsItsRunBoxByOrdinal) {
    const HMODULE shell = ::LoadLibraryW(L"shell32.dll");
    ASSERT_NE(shell, nullptr);
    EXPECT_NE(::GetProcAddress(shell, MAKEINTRESOURCEA(61)), nullptr) << "RunFileDlg (ordinal 61) is missing";
    ::FreeLibrary(shell);
}

}  // namespace
}  // namespace quillon::app
