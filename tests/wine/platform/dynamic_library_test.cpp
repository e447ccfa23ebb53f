/*
 * Loads system libraries through DynamicLibrary and checks that exports come back callable under
 * the requested function type, that failures give null or empty results, and that the library is
 * let go at the end of its owner's scope.
 */
#include "platform/dynamic_library.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

using quillon::platform::DynamicLibrary;

TEST(DynamicLibrary, GivesTypedExports) {
    const DynamicLibrary kernel(L"kernel32.dll");
    ASSERT_TRUE(kernel.IsLoaded());
    const auto currentProcessId = kernel.Export<DWORD WINAPI()>("GetCurrentProcessId");
    ASSERT_NE(currentProcessId, nullptr);
    EXPECT_EQ(currentProcessId(), ::GetCurrentProcessId());
    EXPECT_EQ(kernel.Export<void()>("QuillonNoSuchExport"), nullptr);
}

TEST(DynamicLibrary, AMissingLibraryLeavesAnEmptyObjectAndNoSystemBox) {
    const DynamicLibrary missing(L"quillon-no-such-library.dll");
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_EQ(missing.Handle(), nullptr);
}

TEST(DynamicLibrary, TheLibraryStaysLoadedForItsOwnerOnly) {
    const wchar_t* const name = L"msimg32.dll";
    // Something else in the process may already hold this library, so the test records the earlier
    // state and asks only that it be restored.
    const bool loadedBefore = ::GetModuleHandleW(name) != nullptr;
    {
        const DynamicLibrary library(name);
        ASSERT_TRUE(library.IsLoaded());
        EXPECT_EQ(::GetModuleHandleW(name), library.Handle());
    }
    EXPECT_EQ(::GetModuleHandleW(name) != nullptr, loadedBefore);
}

}  // namespace
