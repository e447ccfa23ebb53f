/*
 * Collects the system facts for the error report once and compares them with what Windows itself
 * answers about this process. The suite shares one SystemFacts object, made before the first test
 * and deleted after the last, so the tests only read it. Modules, memory and Windows version are
 * checked in turn, with loose bounds where the value depends on the machine.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "errorreport/system_facts.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

class SystemFactsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { facts_ = new SystemFacts(CollectSystemFacts()); }
    static void TearDownTestSuite() {
        delete facts_;
        facts_ = nullptr;
    }
    static SystemFacts* facts_;
};
SystemFacts* SystemFactsTest::facts_ = nullptr;

TEST_F(SystemFactsTest, ModuleListStartsWithTheProgramAndHoldsTheSystemLibraries) {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const auto& modules = facts_->modules;
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front().path, platform::Narrow(path));
    // A module handle is the address at which the module is loaded, so it can be compared directly
    // with the recorded base.
    EXPECT_EQ(modules.front().base, reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(nullptr)));
    EXPECT_GT(modules.front().size, 0u);

    const auto kernel32 = std::find_if(modules.begin(), modules.end(), [](const ModuleFacts& module) {
        std::string name = std::filesystem::path(platform::Widen(module.path)).filename().string();
        // The loader may report the file name in any case, so it is lowered before the comparison.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        return name == "kernel32.dll";
    });
    ASSERT_NE(kernel32, modules.end());
    EXPECT_EQ(kernel32->base, reinterpret_cast<std::uintptr_t>(::GetModuleHandleW(L"kernel32.dll")));
    EXPECT_FALSE(kernel32->version.empty()) << "system libraries carry a version resource";
    // Three dots mean four numeric parts, as in 10.0.19041.1.
    EXPECT_EQ(std::count(kernel32->version.begin(), kernel32->version.end(), '.'), 3) << kernel32->version;
}

TEST_F(SystemFactsTest, MemoryFiguresArePlausible) {
    ASSERT_TRUE(facts_->physicalMemoryTotal.has_value());
    ASSERT_TRUE(facts_->physicalMemoryAvailable.has_value());
    // 64 MiB, or 67,108,864 bytes: a floor low enough for any test machine, yet high enough to
    // expose a figure given in kilobytes or megabytes.
    EXPECT_GE(*facts_->physicalMemoryTotal, 64ull * 1024 * 1024);
    EXPECT_LE(*facts_->physicalMemoryAvailable, *facts_->physicalMemoryTotal);
}

TEST_F(SystemFactsTest, WindowsVersionIsTheRealOne) {
    // Wine's default prefix is Windows 7 or later; the compatibility shim would say 6.2 without a manifest.
    EXPECT_GE(facts_->windows.major, 6u);
    EXPECT_GT(facts_->windows.build, 0u);
    // Known difference: only Wine exports its own version from ntdll; Windows has no such fact to report.
    const bool underWine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    // Both sides must agree: a version text under Wine, an empty one on Windows.
    EXPECT_EQ(!facts_->windows.wineVersion.empty(), underWine) << facts_->windows.wineVersion;
}

}  // namespace
}  // namespace quillon::errorreport
