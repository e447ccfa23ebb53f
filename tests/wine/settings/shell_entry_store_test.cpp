/*
 * Installs and removes Explorer menu entries through a ShellEntryStore and reads the resulting
 * registry keys back. The store works below a classes key given to its constructor, so the tests
 * point it at a private key instead of the user's real classes. Changes go in as a list through
 * Apply, which returns the failures, and IsInstalled tells the state of one entry. An entry
 * consists of a key with its menu text and a "command" subkey with its command line.
 */
#include "settings/shell_entry_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/wide.h"

namespace quillon::settings {
namespace {

using platform::RegistryKey;

constexpr const char* kProgram = "C:\\Program Files\\Quillon\\Quillon.exe";
constexpr const char* kComSpec = "C:\\windows\\system32\\cmd.exe";

// Each test has its own classes key below HKEY_CURRENT_USER\Software\Norvane\QuillonTests, deleted before and after.
class ShellEntryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        classes_ = std::string("Software\\Norvane\\QuillonTests\\Classes\\") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Leftovers of an interrupted run would make entries look installed before the test has
        // applied anything.
        RegistryKey::Delete(HKEY_CURRENT_USER, classes_);
    }
    void TearDown() override { RegistryKey::Delete(HKEY_CURRENT_USER, classes_); }

    std::string Path(const char* below) const { return classes_ + "\\" + below; }

    std::string classes_;
};

// The changes follow the order of kShellEntries, and the test of failed entries relies on it when
// it picks failures by index.
std::vector<ShellEntryChange> AllEntries(bool installed) {
    std::vector<ShellEntryChange> changes;
    for (const ShellEntry entry : kShellEntries)
        changes.push_back({entry, installed});
    return changes;
}

TEST_F(ShellEntryStoreTest, InstallWritesMenuTextsAndCommandLinesThenRemoveDeletesBothKeys) {
    ShellEntryStore store(classes_);
    for (const ShellEntry entry : kShellEntries)
        EXPECT_FALSE(store.IsInstalled(entry));
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, classes_)) << "reading creates no key";

    // An empty result means that every change went through.
    EXPECT_TRUE(store.Apply(AllEntries(true), kProgram, kComSpec).empty());
    struct Expected {
        const char* key;
        const char* menuText;
        const char* commandLine;
    };
    // The program's path holds a space and so stands in quotes. The shell puts the chosen file or
    // folder in place of %1, which is quoted for the same reason and has to reach the registry
    // unexpanded.
    const Expected expected[] = {
        {"BatFile\\Shell\\QLEdit", "Editer avec Qu&illon", "\"C:\\Program Files\\Quillon\\Quillon.exe\" \"%1\""},
        {"BatFile\\Shell\\QLSbyS", "&Test Pas à Pas", "\"C:\\Program Files\\Quillon\\Quillon.exe\" -s \"%1\""},
        {"BatFile\\Shell\\QLComp", "Compile&r", "\"C:\\Program Files\\Quillon\\Quillon.exe\" -c \"%1\""},
        {"Directory\\Shell\\Norvane", "&Environnement DOS", "\"C:\\windows\\system32\\cmd.exe\" /K cd \"%1\""},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, Path(e.key)).ReadString(""), e.menuText);
        EXPECT_EQ(RegistryKey::Open(HKEY_CURRENT_USER, Path(e.key) + "\\command").ReadString(""), e.commandLine);
    }
    for (const ShellEntry entry : kShellEntries)
        EXPECT_TRUE(store.IsInstalled(entry));

    // The change list may be partial: entries it does not name, such as Compile, stay as they are.
    EXPECT_TRUE(store.Apply({{ShellEntry::StepByStep, false}}, kProgram, kComSpec).empty());
    EXPECT_FALSE(store.IsInstalled(ShellEntry::StepByStep));
    EXPECT_FALSE(RegistryKey::Exists(HKEY_CURRENT_USER, Path("BatFile\\Shell\\QLSbyS")));
    EXPECT_TRUE(store.IsInstalled(ShellEntry::Compile));

    // StepByStep is already gone at this point, so the full removal meets one missing entry among
    // three present ones.
    EXPECT_TRUE(store.Apply(AllEntries(false), kProgram, kComSpec).empty()) << "removing a missing entry is no failure";
    for (const ShellEntry entry : kShellEntries)
        EXPECT_FALSE(store.IsInstalled(entry));
}

TEST_F(ShellEntryStoreTest, AnEntryWithAnEmptyCommandCountsAsNotInstalled) {
    RegistryKey::Create(HKEY_CURRENT_USER, Path("BatFile\\Shell\\QLEdit\\command")).WriteString("", "");
    // Here the command is a number instead of a text, so IsInstalled has to cope with a value of
    // the wrong type as well.
    RegistryKey::Create(HKEY_CURRENT_USER, Path("BatFile\\Shell\\QLComp\\command")).WriteInteger("", 1);
    ShellEntryStore store(classes_);
    EXPECT_FALSE(store.IsInstalled(ShellEntry::EditWithQuillon));
    EXPECT_FALSE(store.IsInstalled(ShellEntry::Compile));
}

TEST_F(ShellEntryStoreTest, AFailedEntryIsReportedAndTheOthersAreStillWritten) {
    // A volatile key takes no lasting subkeys: every entry below BatFile\Shell fails to be written.
    RegistryKey::Create(HKEY_CURRENT_USER, Path("BatFile"));
    HKEY shell = nullptr;
    const std::wstring shellPath = platform::Widen(Path("BatFile\\Shell"));
    // BatFile was made as a lasting key just before, so that Shell alone is volatile and the
    // Directory branch still accepts keys.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, shellPath.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                nullptr, &shell, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(shell);

    ShellEntryStore store(classes_);
    const std::vector<ShellEntryFailure> failures = store.Apply(AllEntries(true), kProgram, kComSpec);
    // Three of the four entries lie below BatFile\Shell. The fourth lies below Directory\Shell and
    // succeeds, although its neighbours failed in the same call.
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].entry, ShellEntry::EditWithQuillon);
    EXPECT_EQ(failures[2].entry, ShellEntry::Compile);
    EXPECT_TRUE(failures[0].installing);
    EXPECT_FALSE(failures[0].reason.empty());
    EXPECT_TRUE(store.IsInstalled(ShellEntry::DosEnvironment)) << "the folder entry is written all the same";
}

}  // namespace
}  // namespace quillon::settings
