// The main window's creation when something in it fails: it fails whole, with the error report, and leaves no
// half-built window that would still start. A failing allocation at each point of the creation stands for any
// exception; it is its own program because it replaces the global operator new.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#include "app/main_window.h"
#include "platform/registry.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/temporary_folder.h"
#include "uikit/handler_errors.h"

namespace {

constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();
std::size_t allocations = 0;
std::size_t allocationsBeforeFailure = kNever;
bool failed = false;

// Null for the armed allocation alone: the code that handles the failure may allocate again.
void* Allocate(std::size_t size) noexcept {
    ++allocations;
    if (allocationsBeforeFailure != kNever) {
        if (allocationsBeforeFailure == 0) {
            failed = true;
            allocationsBeforeFailure = kNever;
            return nullptr;
        }
        --allocationsBeforeFailure;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size))
        return memory;
    throw std::bad_alloc();
}

int reports = 0;
void CountReport(HWND) noexcept {
    ++reports;
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace quillon::app {
namespace {

settings::SettingsLocation TestLocation() {
    return {"Software\\QuillonFrameCreationTests", "Software\\QuillonFrameCreationTests\\Settings"};
}

TEST(FrameCreation, AFailureAnywhereInTheCreationFailsItWholeWithTheErrorReport) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
    uikit::SetHandlerErrorReporter(&CountReport);
    wine_test::TemporaryFolder folder("creation");
    ui::ScriptedPrompts prompts;

    std::size_t total = 0;
    {
        TMain window(prompts, folder.Path(), TestLocation());
        allocations = 0;
        ASSERT_TRUE(window.Create());
        total = allocations;
    }
    ASSERT_GT(total, 0u);
    int failures = 0;
    for (std::size_t failing = 0; failing < total; failing += std::max<std::size_t>(1, total / 60)) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " of " + std::to_string(total));
        TMain window(prompts, folder.Path(), TestLocation());
        reports = 0;
        failed = false;
        allocationsBeforeFailure = failing;
        bool created = false;
        bool thrown = false;
        try {
            created = window.Create();
        } catch (const std::bad_alloc&) {
            thrown = true;  // before the window exists: the caller has the exception
        }
        allocationsBeforeFailure = kNever;
        if (!failed)
            continue;
        ++failures;
        if (thrown) {
            EXPECT_EQ(window.Handle(), nullptr);
            continue;
        }
        if (created) {
            // Only a failure handled on the way may leave a window, and then nothing was reported.
            EXPECT_EQ(reports, 0) << "a half-built window was created after a reported failure";
        } else {
            EXPECT_EQ(window.Handle(), nullptr);
            EXPECT_GT(reports, 0) << "the failure was not reported";
        }
    }
    EXPECT_GT(failures, 0);
    platform::RegistryKey::Delete(HKEY_CURRENT_USER, TestLocation().productKeyPath);
}

}  // namespace
}  // namespace quillon::app
