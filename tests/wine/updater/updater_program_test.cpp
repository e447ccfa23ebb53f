/*
 * Runs the real Upstride.exe as a separate process and judges it from outside, by the window it
 * shows and its exit code. The other test only reads the update.ini that lies in the same folder.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/process.h"
#include "tests/wine/support/process_windows.h"

namespace quillon::wine_test {
namespace {

const std::wstring kProgramFolder = QUILLON_PROGRAM_FOLDER;

TEST(UpstrideProgram, EndsWithExitCodeZeroAfterItsMessage) {
    // The path is quoted so that a folder with spaces stays one argument.
    const platform::Process process =
        platform::Process::Start(L"\"" + kProgramFolder + L"\\Upstride.exe\" absent.ini", kProgramFolder);
    const HWND box = WaitForWindow(process, [](HWND window) { return TextOf(window) == L"Erreur"; });
    ASSERT_NE(box, nullptr);
    bool mentionsFile = false;
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(child);
        // The message holds a full path that depends on the folder, so only its end is compared.
        // The "or" keeps a match found in an earlier child.
        mentionsFile =
            mentionsFile || text.ends_with(L"\\absent.ini\". Le programme de mise à jour ne peut pas continuer.");
        if (text == L"OK")
            ::PostMessageW(box, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(child), BN_CLICKED),
                           reinterpret_cast<LPARAM>(child));
    }
    EXPECT_TRUE(mentionsFile);
    // The exit code means something only once the process has ended, hence the assertion before it
    // is read.
    ASSERT_EQ(::WaitForSingleObject(process.Handle(), 20000), WAIT_OBJECT_0);
    EXPECT_EQ(process.ExitCode(), 0u);
}

TEST(UpstrideProgram, ItsSettingsNameThisVersion) {
    const std::string settings = platform::ReadFileBytes(kProgramFolder + L"\\update.ini");
    EXPECT_NE(settings.find("[Update]\r\nAppName=Quillon\r\nURL=http"), std::string::npos) << settings;
    // The line breaks on both sides pin the whole line: a value of 60200021 would not match.
    EXPECT_NE(settings.find("\r\nVersionID=6020002\r\n"), std::string::npos) << settings;
}

}  // namespace
}  // namespace quillon::wine_test
