// "/c" with the real program: a copy of the program folder with the stand-in compiler, the file named on the
// command line compiled unattended, the main window never shown, and the program ending with the compile window.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "compile/core/compile_files.h"
#include "compile/core/compile_texts.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/wide.h"
#include "tests/wine/run/console_keys.h"
#include "tests/wine/support/process_windows.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::compile {
namespace {

const std::filesystem::path kProgramFolder = QUILLON_PROGRAM_FOLDER;
const std::filesystem::path kStandIn = COMPILER_STANDIN;

bool HoldsText(HWND window, const std::wstring& text) {
    const std::vector<std::wstring> texts = wine_test::ChildTexts(window);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The program under watch: its visible top-level windows, and whether its main window ever showed.
class Watched {
public:
    explicit Watched(platform::Process process) : process_(std::move(process)) {}

    // Waits up to twenty seconds for a visible window of the program captioned `caption`; null when none came.
    HWND WaitForWindow(const std::wstring& caption) {
        return wine_test::WaitForWindow(
            process_,
            [this, &caption](HWND window) {
                mainWindowShown_ = mainWindowShown_ || wine_test::ClassOf(window) == L"TMain";
                return wine_test::TextOf(window) == caption;
            },
            200);
    }
    bool Ended() const { return ::WaitForSingleObject(process_.Handle(), 20000) == WAIT_OBJECT_0; }
    DWORD ExitCode() const { return process_.ExitCode(); }
    DWORD Id() const { return process_.Id(); }
    bool MainWindowShown() const { return mainWindowShown_; }

private:
    platform::Process process_;
    bool mainWindowShown_ = false;
};

class CompileOnStartTest : public ::testing::Test {
protected:
    CompileOnStartTest() {
        for (const char* name : {"Quillon.exe", "KyrQl60.dll"})
            std::filesystem::copy_file(kProgramFolder / name, folder.Path() / name);
        std::filesystem::copy_file(kStandIn, folder.Path() / L"Bat2exec.com");
        // Not a first start: no welcome window.
        platform::WriteFileBytes(folder.Path() / "user.inf", "[Registration]\r\nUser=Test\r\nOrganization=Essais\r\n");
        std::filesystem::create_directories(documents);
    }

    // Starts the program with "/c" on `name` in the documents folder, which holds `text`.
    Watched Start(const std::wstring& name, const std::string& text) {
        platform::WriteFileBytes(documents / name, text);
        return Watched(platform::Process::Start(
            L"\"" + (folder.Path() / L"Quillon.exe").wstring() + L"\" /nosplashscreen /c " + name, documents));
    }

    wine_test::TemporaryFolder folder{"compile-start"};
    std::filesystem::path documents = folder.Path() / L"documents";
};

TEST_F(CompileOnStartTest, TheFileIsCompiledAndSavedWithoutTheMainWindowAndTheProgramEnds) {
    Watched program = Start(L"essai.bat", "@echo off\r\necho salut\r\n");

    const HWND compileWindow = program.WaitForWindow(L"Compiler un fichier Batch");
    ASSERT_NE(compileWindow, nullptr) << "no compile window";
    EXPECT_EQ(platform::ReadFileBytes(folder.Path() / "file.bat"), "@echo off\r\necho salut\r\n");
    ::PostMessageW(compileWindow, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

    const HWND save = program.WaitForWindow(L"Enregistrer un fichier");
    ASSERT_NE(save, nullptr) << "no save dialog";
    const std::filesystem::path target = documents / L"essai.com";
    // The file name box: cmb13 in the Explorer-style dialog, edt1 in the older one.
    for (const int nameBox : {0x47C, 0x480})
        ::SetDlgItemTextW(save, nameBox, target.c_str());
    ::PostMessageW(save, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

    const HWND success = program.WaitForWindow(L"Information");
    ASSERT_NE(success, nullptr) << "no success message";
    EXPECT_TRUE(HoldsText(success, platform::Widen(SuccessMessage(platform::Narrow(target.wstring())))));
    ::PostMessageW(success, WM_COMMAND, IDOK, 0);

    ASSERT_TRUE(program.Ended()) << "the program did not end with the compile window";
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_FALSE(program.MainWindowShown());
    EXPECT_EQ(platform::ReadFileBytes(target), platform::ReadFileBytes(kStandIn));
    EXPECT_FALSE(platform::FileExists(folder.Path() / "file.com"));
}

TEST_F(CompileOnStartTest, ARefusedFileOpensTheFailureConsoleAndTheProgramEnds) {
    Watched program = Start(L"faux.bat", "REFUSE\r\n");
    // The console's pause waits for a key.
    const run_test::ConsoleKeys keys(program.Id());

    const HWND compileWindow = program.WaitForWindow(L"Compiler un fichier Batch");
    ASSERT_NE(compileWindow, nullptr) << "no compile window";
    ::PostMessageW(compileWindow, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);

    const HWND failure = program.WaitForWindow(L"Erreur");
    ASSERT_NE(failure, nullptr) << "no failure message";
    EXPECT_TRUE(HoldsText(failure, platform::Widen(kCompileFailedMessage)));
    ::PostMessageW(failure, WM_COMMAND, IDOK, 0);

    ASSERT_TRUE(program.Ended()) << "the program did not end with the compile window";
    EXPECT_FALSE(program.MainWindowShown());
    EXPECT_EQ(platform::ReadFileBytes(folder.Path() / "qlcpl.bat"), FailureConsoleBytes());
    // The console runs the compiler a second time, so that its message can be read.
    const std::filesystem::path calls = folder.Path() / "compiler-calls.txt";
    bool ranAgain = false;
    for (int tries = 0; tries < 200 && !ranAgain; ++tries) {
        const std::string text = platform::FileExists(calls) ? platform::ReadFileBytes(calls) : std::string();
        ranAgain = std::count(text.begin(), text.end(), '\n') == 2;
        MSG message;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    }
    EXPECT_TRUE(ranAgain) << "the failure console did not run the compiler";
}

}  // namespace
}  // namespace quillon::compile
