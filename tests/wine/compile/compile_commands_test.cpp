// The compile command with the stand-in compiler in a program folder of the test's own: the result moved where
// the user saves it and started when asked, the failure console written and started, a compiler slower than
// usual, one slower than the time it is given, and no compiler at all.

#include <windows.h>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compile/compile_commands.h"
#include "compile/compile_window.h"
#include "compile/core/compile_files.h"
#include "compile/core/compile_texts.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "tests/wine/run/console_keys.h"
#include "tests/wine/support/batch_runs.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::compile {
namespace {

using W = TfrmCpl;

const std::filesystem::path kStandIn = COMPILER_STANDIN;

// Gives the lines that end in CRLF and drops a tail without one, so "a\r\nb" yields just "a" and a
// line still being written is not counted. A missing file yields no lines, which lets a test poll
// before the file exists.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    if (!platform::FileExists(path))
        return lines;
    const std::string text = platform::ReadFileBytes(path);
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The programs this one started that still run, by name; Wine's console host and desktop process do not count.
std::wstring ChildProcesses() {
    std::wstring names;
    const platform::KernelHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        // The snapshot covers the whole system; this keeps direct children and leaves out programs
        // started by those children.
        if (entry.th32ParentProcessID != ::GetCurrentProcessId())
            continue;
        if (::_wcsicmp(entry.szExeFile, L"conhost.exe") != 0 && ::_wcsicmp(entry.szExeFile, L"explorer.exe") != 0)
            names += std::wstring(entry.szExeFile) + L" ";
    }
    return names;
}

bool HasChildProcesses() {
    return !ChildProcesses().empty();
}

// Dispatches messages until `done` or the time is up; false when the time ran out.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 20000) {
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms.
    const DWORD start = ::GetTickCount();
    while (!done()) {
        // The limit is tested between slices of pumping, so the wait can overrun by about one
        // slice; a condition that already holds returns true without pumping.
        if (::GetTickCount() - start > milliseconds)
            return false;
        wine_test::PumpFor(50);
    }
    return true;
}

// The order of the members matters: `commands` takes the path of `folder` and the host, so both
// come before it. Members are destroyed in reverse after the destructor's body, so `folder` goes
// last, once the current directory has been restored.
class CompileCommandsTest : public ::testing::Test {
protected:
    CompileCommandsTest() {
        ::GetCurrentDirectoryW(MAX_PATH, startFolder_);
        std::filesystem::copy_file(kStandIn, folder.Path() / L"Bat2exec.com");
    }
    // The check is an EXPECT, so the cleanup below goes on even when a program is still running
    // after the time is up.
    ~CompileCommandsTest() override {
        // What the compile started (the failure console, the result) ends before its folder goes.
        EXPECT_TRUE(PumpUntil([] { return !HasChildProcesses(); }))
            << "started programs did not end: " << platform::Narrow(ChildProcesses());
        host.Destroy();
        // The compile leaves the process in the program folder, which could not be removed then.
        ::SetCurrentDirectoryW(startFolder_);
    }

    // Done here and not in the constructor because a fatal failure in SetUp skips the test body.
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }

    // Runs the command on `text` and presses "&Compiler" after `beforeCompile` has acted on the open window.
    void Compile(const std::string& text, const std::function<void(HWND)>& beforeCompile = {}) {
        host.editor.LoadText(text);
        // The driver has to exist before Execute, which does not return while the window is open.
        // The button press is posted, not sent, so the step has returned before the compile
        // begins.
        const wine_test::DialogSteps driver({[&](HWND dialog) {
            if (beforeCompile)
                beforeCompile(dialog);
            ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }});
        const wine_test::Watchdog watchdog;
        host.actions.Execute(host.actions.CommandIdOf("FileCompile"));
        wine_test::ExpectNoWatchdog();
        EXPECT_EQ(driver.StepsRun(), 1u) << "the compile window was never seen open";
    }

    std::filesystem::path InFolder(const wchar_t* name) const { return folder.Path() / name; }

    wine_test::TemporaryFolder folder{"compile"};
    wine_test::FakeHost host;
    CompileCommands commands{host, folder.Path()};
    // The failure console pauses for a key; without one it would still be running when the
    // destructor waits for the child processes.
    run_test::ConsoleKeys keys;

private:
    wchar_t startFolder_[MAX_PATH] = {};
};

TEST_F(CompileCommandsTest, TheResultReplacesTheChosenFileAndNothingOfTheCompileStaysButTheSource) {
    const std::filesystem::path target = InFolder(L"sortie") / L"essai.com";
    std::filesystem::create_directories(target.parent_path());
    platform::WriteFileBytes(target, "ancien");
    // A result left over from an earlier compile: it must neither stay behind nor be taken for the
    // new result.
    platform::WriteFileBytes(InFolder(L"file.com"), "reste d'une compilation");
    // Answers are queued in the order the questions come: first the save dialog, then the success
    // message.
    host.prompts.AnswerSaveFile(target);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    // Bare line feeds and single-byte accented letters, to show that both reach file.bat
    // unchanged.
    Compile("@echo off\necho \xE9t\xE9\n");

    EXPECT_EQ(platform::ReadFileBytes(InFolder(L"file.bat")), "@echo off\necho \xE9t\xE9\n")
        << "the source is the document as saving writes it";
    EXPECT_EQ(platform::ReadFileBytes(target), platform::ReadFileBytes(kStandIn)) << "the result replaced the file";
    EXPECT_FALSE(platform::FileExists(InFolder(L"file.com")));
    EXPECT_FALSE(platform::FileExists(InFolder(L"qlcpl.bat")));
    // A single line means the compiler ran once, and its path is the program folder.
    EXPECT_EQ(Lines(InFolder(L"compiler-calls.txt")),
              std::vector<std::string>{"compile " + platform::Narrow(folder.Path().wstring())});
    // Fatal, because the questions are indexed below.
    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    const ui::AskedQuestion& save = host.prompts.Asked()[0];
    EXPECT_EQ(save.prompt, ui::PromptKind::SaveFile);
    EXPECT_EQ(save.caption, "Enregistrer un fichier");
    EXPECT_EQ(save.text, "Application MS-DOS COM (*.com)|*.com|Tous les fichiers (*.*)|*.*");
    EXPECT_EQ(save.initial, "");
    const ui::AskedQuestion& success = host.prompts.Asked()[1];
    EXPECT_EQ(success.messageKind, ui::MessageKind::Information);
    EXPECT_EQ(success.text,
              "Fichier compil\u00E9 avec succ\u00E8s, et plac\u00E9 dans " + platform::Narrow(target.wstring()) + ".");
    wchar_t current[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, current);
    // Compares the directories themselves and not their spelling, so a short path name or another
    // letter case does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(current, folder.Path())) << "the process is left in the program folder";
}

TEST_F(CompileCommandsTest, TheResultIsStartedWithItsParametersInTheProgramFolderOnlyWhenAsked) {
    // The empty second entry of `started` holds the place of the program folder, known only at run
    // time. The quotes in the last case group words: un "deux trois" must arrive as two arguments,
    // shown as [un|deux trois].
    const struct {
        const char* label;
        bool run;
        std::wstring parameters;
        std::vector<std::string> started;
    } cases[] = {
        {"not asked", false, L"inutile", {}},
        {"asked, no parameters", true, L"", {"[]", ""}},
        {"asked with parameters", true, L"un \"deux trois\"", {"[un|deux trois]", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::filesystem::path target = InFolder(L"r\u00E9sultat.com");
        const std::filesystem::path evidence = InFolder(L"started.txt");
        // Otherwise the trace of the previous case could pass for this one's. Removing a file that
        // does not exist is no error.
        std::filesystem::remove(evidence);
        host.prompts.AnswerSaveFile(target);
        host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
        // BM_SETCHECK sets the box without a click notification, so the window's click handling
        // does not run here. In the first case parameters are given with the box unchecked, and
        // nothing may start.
        Compile("echo un\r\n", [&](HWND dialog) {
            ::SendDlgItemMessageW(dialog, W::kCheck1Id, BM_SETCHECK, c.run ? BST_CHECKED : BST_UNCHECKED, 0);
            ::SetDlgItemTextW(dialog, W::kEdit1Id, c.parameters.c_str());
        });
        std::vector<std::string> expected = c.started;
        if (!expected.empty())
            expected[1] = platform::Narrow(folder.Path().wstring());
        // The started result writes its trace while it runs, so the file is read once the children
        // have ended. When nothing was started the file is missing and Lines gives the expected
        // empty list.
        EXPECT_TRUE(PumpUntil([] { return !HasChildProcesses(); }));
        EXPECT_EQ(Lines(evidence), expected);
    }
}

TEST_F(CompileCommandsTest, ARefusedFileGetsTheFailureConsoleWhichRunsTheCompilerAgain) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    Compile("REFUSE\r\n");

    // One question means that no save dialog was shown for a failed compile.
    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    EXPECT_EQ(host.prompts.Asked()[0].messageKind, ui::MessageKind::Error);
    EXPECT_EQ(host.prompts.Asked()[0].text, kCompileFailedMessage);
    EXPECT_EQ(platform::ReadFileBytes(InFolder(L"qlcpl.bat")), FailureConsoleBytes());
    // The first line comes from the compile itself, the second from the console's run, which goes
    // on after the command has returned.
    EXPECT_TRUE(PumpUntil([&] { return Lines(InFolder(L"compiler-calls.txt")).size() == 2; }))
        << "the console did not run the compiler";
    EXPECT_FALSE(platform::FileExists(InFolder(L"file.com")));
}

TEST_F(CompileCommandsTest, ACompilerSlowerThanUsualSucceedsWhileTheWindowStaysAliveAndDisabled) {
    const std::filesystem::path target = InFolder(L"lent.com");
    host.prompts.AnswerSaveFile(target);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    // These live in the test and not in the step, because the timed callbacks write to them after
    // the step has returned.
    HWND dialog = nullptr;
    bool disabled = false;
    bool repainted = false;
    // A timer only fires when the wait dispatches messages; the second one finds what the first invalidated painted.
    // The 150 lines give the compiler fifteen seconds, so that a loaded machine starting it slowly still succeeds.
    std::string source = "DELAY=2000\r\n";
    for (int line = 0; line < 150; ++line)
        source += "rem\r\n";
    Compile(source, [&](HWND opened) {
        dialog = opened;
        // Fires at about 700 ms and the nested one about 500 ms later, near 1200 ms, both well
        // inside the compiler's delay of 2000 ms.
        wine_test::DoDuringWait(700, [&] {
            disabled = !::IsWindowEnabled(::GetDlgItem(dialog, W::kButton1Id)) &&
                       !::IsWindowEnabled(::GetDlgItem(dialog, W::kBitBtn1Id)) &&
                       !::IsWindowEnabled(::GetDlgItem(dialog, W::kEdit1Id));
            ::InvalidateRect(dialog, nullptr, TRUE);
            // GetUpdateRect returns FALSE when no area is waiting to be painted, so the
            // invalidated window has been painted since.
            wine_test::DoDuringWait(500, [&] { repainted = ::GetUpdateRect(dialog, nullptr, FALSE) == FALSE; });
        });
    });
    EXPECT_TRUE(disabled) << "the wait did not dispatch messages, or the controls were enabled";
    EXPECT_TRUE(repainted) << "the window was not repainted during the wait";
    EXPECT_EQ(platform::ReadFileBytes(target), platform::ReadFileBytes(kStandIn));
    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(host.prompts.Asked()[1].messageKind, ui::MessageKind::Information);
}

TEST_F(CompileCommandsTest, ACompilerSlowerThanItsTimeFailsAndTheConsoleCompilesAgain) {
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    // 30 lines get five seconds.
    std::string text = "DELAY=6500\r\n";
    // Starts at 1 because the DELAY line counts too: 1 + 29 = 30 lines. The delay of 6500 ms then
    // exceeds the five seconds allowed.
    for (int line = 1; line < 30; ++line)
        text += "rem\r\n";
    Compile(text);

    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    EXPECT_EQ(host.prompts.Asked()[0].text, kCompileFailedMessage);
    EXPECT_TRUE(platform::FileExists(InFolder(L"qlcpl.bat")));
    // The run that was given up has logged its line as well, so the console's run makes the
    // second.
    EXPECT_TRUE(PumpUntil([&] { return Lines(InFolder(L"compiler-calls.txt")).size() == 2; }))
        << "the console did not run the compiler";
}

TEST_F(CompileCommandsTest, WithoutTheCompilerTheWindowOpensAllTheSameAndTheCompileFails) {
    // The fixture has already copied the compiler, so it is taken away again before the window
    // opens.
    std::filesystem::remove(InFolder(L"Bat2exec.com"));
    // Two answers: one for the missing compiler, one for the compile that fails after the button
    // is pressed.
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    Compile("echo un\r\n");

    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(host.prompts.Asked()[0].messageKind, ui::MessageKind::Error);
    EXPECT_EQ(host.prompts.Asked()[0].text, kMissingCompilerMessage);
    EXPECT_EQ(host.prompts.Asked()[1].text, kCompileFailedMessage);
    // The source is written even though there is no compiler to read it.
    EXPECT_EQ(platform::ReadFileBytes(InFolder(L"file.bat")), "echo un\r\n");
    EXPECT_EQ(platform::ReadFileBytes(InFolder(L"qlcpl.bat")), FailureConsoleBytes());
}

}  // namespace
}  // namespace quillon::compile
