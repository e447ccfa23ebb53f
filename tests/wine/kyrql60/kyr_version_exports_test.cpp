// The version exports as a foreign program calls them: found by name, on the suite's own version resource and on
// files without one, and on version texts of every shape.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kyr_test_support.h"

namespace quillon::sharedlib::testing {
namespace {

// Calls GetFileInfos and DispatchVersionInfos through the library's export table and compares
// their results with fixed values. GetFileInfos hands back a pointer whose text is promised only
// until the next call, so the tests copy it at once through Copied, which also makes null
// printable. The path of the program under test is built once, in the ANSI code page, because the
// export takes narrow text.
const std::string kQuillon = [] {
    char path[MAX_PATH] = {};
    ::WideCharToMultiByte(CP_ACP, 0, QUILLON_PROGRAM_FOLDER L"/Quillon.exe", -1, path, MAX_PATH, nullptr, nullptr);
    return std::string(path);
}();

std::string Copied(const char* text) {
    return text != nullptr ? text : "(null)";
}

TEST(KyrVersionExports, EveryTextOfQuillonsOwnResource) {
    ASSERT_NE(Library().GetFileInfos, nullptr);
    // In the order of the TInfo values, 0 to 7; the value after the last must give null. The
    // accented letter is written as its single byte in the Western ANSI code page.
    const char* const expected[] = {
        "Norvane", "Quillon, environnement de d\xE9veloppement pour fichiers batch",
        "6.2.0.2", "Quillon",
        "Norvane", "Quillon.exe",
        "Quillon", "6.2.0.2",
    };
    for (std::uint8_t info = 0; info < 8; ++info)
        EXPECT_EQ(Copied(Library().GetFileInfos(static_cast<TInfo>(info), kQuillon.c_str())), expected[info]) << +info;
    EXPECT_EQ(Library().GetFileInfos(static_cast<TInfo>(8), kQuillon.c_str()), nullptr);
}

// A caller that passes the one-byte TInfo in a whole stack slot or register may leave anything above it.
TEST(KyrVersionExports, OnlyTheLowByteOfTheInfoCounts) {
    using RawGetFileInfos = const char*(__stdcall*)(std::uintptr_t, const char*);
    const auto raw =
        reinterpret_cast<RawGetFileInfos>(reinterpret_cast<void*>(::GetProcAddress(Library().module, "GetFileInfos")));
    ASSERT_NE(raw, nullptr);
    // The low byte of 0xABCDEF06 is 6, the entry that holds "Quillon" in the table above. A
    // library that read the whole value would find it out of range.
    EXPECT_EQ(Copied(raw(static_cast<std::uintptr_t>(0xABCDEF06u), kQuillon.c_str())), "Quillon");
}

TEST(KyrVersionExports, TheTextStaysUntilTheNextCall) {
    const char* const first = Library().GetFileInfos(kProductName, kQuillon.c_str());
    ASSERT_NE(first, nullptr);
    const std::string kept = first;
    EXPECT_EQ(std::string(first), kept);
    EXPECT_EQ(Copied(Library().GetFileInfos(kFileVersion, kQuillon.c_str())), "6.2.0.2");
}

TEST(KyrVersionExports, FilesWithoutAResourceGiveNull) {
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string plain = std::string(folder) + "kyr_sans_version.txt";
    if (std::FILE* file = std::fopen(plain.c_str(), "wb")) {
        std::fputs("pas de ressource", file);
        std::fclose(file);
    }
    // Three ways to have no resource: a file without one, a file that no longer exists, and no
    // path at all.
    EXPECT_EQ(Library().GetFileInfos(kProductName, plain.c_str()), nullptr);
    ::DeleteFileA(plain.c_str());
    EXPECT_EQ(Library().GetFileInfos(kProductName, plain.c_str()), nullptr);
    EXPECT_EQ(Library().GetFileInfos(kProductName, nullptr), nullptr);
}

TEST(KyrVersionExports, VersionTextsGiveFourNumbers) {
    ASSERT_NE(Library().DispatchVersionInfos, nullptr);
    struct Case {
        const char* text;
        VersionNumbers expected;
    } const cases[] = {
        {"6.2.0.2", {6, 2, 0, 2}},
        {"v6.2.0.2 (beta)", {6, 2, 0, 2}},
        {"1.01.0.5", {1, 1, 0, 5}},
        {"v6.2.1 build 3", {6, 2, 13, 0}},
        {"6..0.2", {6, 0, 0, 0}},
        {"6.2.0.", {6, 2, 0, 0}},
        {"6.4294967298.0.2", {6, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {nullptr, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an expected zero proves the library wrote it.
        VersionNumbers numbers{-1, -1, -1, -1};
        Library().DispatchVersionInfos(c.text, &numbers);
        const char* const shown = c.text != nullptr ? c.text : "(null)";
        EXPECT_EQ(numbers.Major, c.expected.Major) << shown;
        EXPECT_EQ(numbers.Minor, c.expected.Minor) << shown;
        EXPECT_EQ(numbers.Revision, c.expected.Revision) << shown;
        EXPECT_EQ(numbers.Build, c.expected.Build) << shown;
    }
    // A null target must simply be survived.
    Library().DispatchVersionInfos("1.2.3.4", nullptr);
}

}  // namespace
}  // namespace quillon::sharedlib::testing
