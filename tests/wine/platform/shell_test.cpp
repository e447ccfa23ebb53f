#include "platform/shell.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/registry.h"
#include "test_support.h"

namespace {

using namespace quillon::platform;
using quillon::platform::testing::ScratchFolder;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
    void TearDown() override { ::CoUninitialize(); }
};

// Polls for a file that another process writes: the shell returns as soon as it has started the program.
bool AppearsWithin(const std::filesystem::path& file, DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (FileExists(file)) return true;
        ::Sleep(50);
    }
    return FileExists(file);
}

TEST_F(ShellTest, OpenStartsTheAssociatedProgramWithTheDocument) {
    ScratchFolder folder;
    const auto document = folder / L"essai.qltest";
    WriteFileBytes(document, "contenu");
    // A document kind of our own whose program copies the document beside itself. Wine's shell reads
    // HKEY_CLASSES_ROOT without the user's HKEY_CURRENT_USER\Software\Classes: the kind is registered there.
    const char* const kinds = ".qltest";
    const char* const program = "Quillon.PlatformTest";
    RegistryKey::Create(HKEY_CLASSES_ROOT, kinds).WriteString("", "Quillon.PlatformTest");
    RegistryKey::Create(HKEY_CLASSES_ROOT, std::string(program) + "\\shell\\open\\command")
        .WriteString("", "cmd.exe /c copy \"%1\" \"%1.ouvert\"");

    const ShellResult result = ShellOpen(document.wstring());

    EXPECT_TRUE(result.Succeeded()) << result.code;
    const auto copy = folder / L"essai.qltest.ouvert";
    EXPECT_TRUE(AppearsWithin(copy, 10000));
    ::Sleep(200);  // let the copy finish writing before the folder is removed
    EXPECT_EQ(ReadFileBytes(copy), "contenu");
    RegistryKey::Delete(HKEY_CLASSES_ROOT, kinds);
    RegistryKey::Delete(HKEY_CLASSES_ROOT, program);
}

TEST_F(ShellTest, AMissingTargetFailsWithAnAnswerOf32OrLess) {
    ScratchFolder folder;
    const struct {
        const char* label;
        ShellResult result;
    } cases[] = {
        {"open", ShellOpen((folder / L"absent.bat").wstring())},
        {"explore", ShellExplore(folder / L"absent")},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.result.Succeeded()) << c.label;
        EXPECT_EQ(c.result.code, SE_ERR_FNF) << c.label;
    }
}

TEST_F(ShellTest, AddingARecentDocumentPutsAShortcutInTheRecentFolder) {
    ScratchFolder folder;
    const auto document = folder / L"récent.bat";
    WriteFileBytes(document, "@echo off\r\n");
    wchar_t recent[MAX_PATH] = {};
    ASSERT_EQ(::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, SHGFP_TYPE_CURRENT, recent), S_OK);
    const std::filesystem::path shortcut = std::filesystem::path(recent) / L"récent.bat.lnk";
    ::DeleteFileW(shortcut.c_str());

    AddToRecentDocuments(document);

    EXPECT_TRUE(FileExists(shortcut)) << shortcut;
    ::DeleteFileW(shortcut.c_str());
}

}  // namespace
