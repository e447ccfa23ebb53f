// The folder browser is driven from a timer of this thread, which fires inside the browser's modal loop: the timer
// finds the browser, reads the state of the other windows and presses one of the browser's buttons.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include "host_window.h"
#include "uikit/pick_folder.h"
#include "uikit/window.h"

namespace quillon::uikit {
namespace {

using testing::HostWindow;

constexpr wchar_t kDriverClass[] = L"QuillonBrowserDriver";
constexpr UINT_PTR kTimerId = 1;
// A browser still open after this many ticks of 50 ms is cancelled and the test fails.
constexpr int kTicksAllowed = 200;

// Gets the address of FindBrowser's `found` through LPARAM. Returning FALSE ends the enumeration
// at the first match, and TRUE goes on to the next window.
BOOL CALLBACK KeepBrowser(HWND window, LPARAM found) {
    wchar_t className[16] = {};
    ::GetClassNameW(window, className, 16);
    // "#32770" is the system's window class for dialog boxes. A dialog that exists but is not
    // shown yet is passed over, so the driver finds it on a later tick.
    if (std::wstring(className) != L"#32770" || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// Looks only at the windows of the calling thread, so a dialog of another thread or program is not
// taken for the browser. Returns null while there is none.
HWND FindBrowser() {
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &KeepBrowser, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Runs `step` once on the open browser.
class BrowserDriver : private Window {
public:
    // Must be built before PickFolder is called: that call does not return until the browser
    // closes, and only a timer that is already running can act inside its modal loop.
    explicit BrowserDriver(std::function<void(HWND browser)> step) : step_(std::move(step)) {
        RegisterWindowClass(kDriverClass);
        WindowCreation creation;
        creation.className = kDriverClass;
        creation.style = 0;
        creation.parent = HWND_MESSAGE;
        Create(creation);
        ::SetTimer(Handle(), kTimerId, 50, nullptr);
    }
    ~BrowserDriver() override { ::KillTimer(Handle(), kTimerId); }

    // OnMessage empties `step_` just before calling it, so an empty function means that the
    // browser was found and the step started.
    bool Ran() const { return step_ == nullptr; }

private:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_TIMER || wParam != kTimerId)
            return false;
        result = 0;
        const HWND browser = FindBrowser();
        // Counts every tick, also those after the step has run, so it covers a browser that never
        // opens as well as one that never closes. From 200, ticks 1 to 199 may run the step and
        // the 200th gives up, after about 10 seconds.
        if (--ticksLeft_ <= 0) {
            ::KillTimer(Handle(), kTimerId);
            ADD_FAILURE() << "the browser did not come up or did not close";
            if (browser != nullptr)
                ::PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
            return true;
        }
        if (browser == nullptr || !step_)
            return true;
        // Taken out and emptied before the call, so a tick that arrives while the step is running
        // cannot run it again. The explicit nullptr is needed because a moved-from std::function
        // has an unspecified state, and Ran() relies on it being empty.
        auto step = std::move(step_);
        step_ = nullptr;
        step(browser);
        return true;
    }

    std::function<void(HWND)> step_;
    int ticksLeft_ = kTicksAllowed;
};

BOOL CALLBACK AppendText(HWND child, LPARAM texts) {
    wchar_t text[256] = {};
    ::GetWindowTextW(child, text, 256);
    *reinterpret_cast<std::wstring*>(texts) += std::wstring(text) + L"|";
    return TRUE;
}

// Joins the texts of all descendants, each followed by "|", so that a search cannot match across
// two controls. AppendText keeps at most 255 characters of each.
std::wstring ChildTexts(HWND window) {
    std::wstring texts;
    ::EnumChildWindows(window, &AppendText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// A folder of the test's own at the root of drive C:. Not in the temporary folder: in a new Wine prefix the browser
// does not reach a folder inside the user's profile (C:\users\<name>\Temp) and selects the desktop instead.
class FolderAtDriveRoot {
public:
    // The process id in the name keeps two test processes running at once out of each other's
    // folder.
    FolderAtDriveRoot() : path_(L"C:\\quillon-pickfolder-" + std::to_wstring(::GetCurrentProcessId())) {
        std::filesystem::create_directories(path_);
    }
    FolderAtDriveRoot(const FolderAtDriveRoot&) = delete;
    FolderAtDriveRoot& operator=(const FolderAtDriveRoot&) = delete;
    ~FolderAtDriveRoot() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the test program.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Posted rather than sent, so the step and the timer handler return before the browser handles the
// button and starts to close.
void Press(HWND browser, int button) {
    ::PostMessageW(browser, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

TEST(PickFolder, MissingFolderIsClearedAndCancelLeavesItEmpty) {
    HostWindow owner(200, 100);
    std::wstring texts;
    BrowserDriver driver([&](HWND browser) {
        texts = ChildTexts(browser);
        Press(browser, IDCANCEL);
    });
    std::wstring folder = L"C:\\nulle\\part\\absent";
    EXPECT_FALSE(PickFolder(owner.Handle(), L"Choisissez un dossier", folder));
    EXPECT_TRUE(driver.Ran());
    EXPECT_EQ(folder, L"");
    EXPECT_NE(texts.find(L"Choisissez un dossier"), std::wstring::npos) << "the title is not shown";
}

TEST(PickFolder, ExistingFolderIsPreselectedAndOkReturnsIt) {
    HostWindow owner(200, 100);
    const FolderAtDriveRoot temporary;
    const std::filesystem::path chosen = temporary.Path() / L"Dossier choisi";
    std::filesystem::create_directories(chosen);
    BrowserDriver driver([&](HWND browser) {
        EXPECT_EQ(::GetWindow(browser, GW_OWNER), owner.Handle()) << "the browser is not owned by the caller";
        Press(browser, IDOK);
    });
    std::wstring folder = chosen.wstring();
    ASSERT_TRUE(PickFolder(owner.Handle(), L"Choisissez un dossier", folder));
    EXPECT_TRUE(driver.Ran());
    // Compares the file system objects and not the strings, so another spelling of the same path,
    // such as different letter case, still passes.
    EXPECT_TRUE(std::filesystem::equivalent(folder, chosen)) << std::filesystem::path(folder).string();
}

TEST(PickFolder, OtherWindowsAreDisabledWhileItIsOpenAndEnabledAfterwards) {
    HostWindow owner(200, 100, L"Propri\u00E9taire");
    HostWindow other(200, 100, L"Autre");
    HostWindow alreadyDisabled(200, 100, L"D\u00E9j\u00E0 d\u00E9sactiv\u00E9e");
    ::EnableWindow(alreadyDisabled.Handle(), FALSE);
    // These start at the opposite of what is expected below, so a step that never ran cannot make
    // the checks pass.
    bool ownerEnabled = true;
    bool otherEnabled = true;
    UINT errorMode = 0;
    BrowserDriver driver([&](HWND browser) {
        ownerEnabled = ::IsWindowEnabled(owner.Handle()) != FALSE;
        otherEnabled = ::IsWindowEnabled(other.Handle()) != FALSE;
        // SetErrorMode returns the mode it replaces, so the mode is read by setting 0 and then
        // putting the old value straight back.
        errorMode = ::SetErrorMode(0);
        ::SetErrorMode(errorMode);
        Press(browser, IDCANCEL);
    });
    const UINT errorModeBefore = ::SetErrorMode(0);
    ::SetErrorMode(errorModeBefore);
    std::wstring folder;
    EXPECT_FALSE(PickFolder(owner.Handle(), L"Choisissez un dossier", folder));
    ASSERT_TRUE(driver.Ran());
    EXPECT_FALSE(ownerEnabled);
    EXPECT_FALSE(otherEnabled);
    EXPECT_NE(errorMode & SEM_FAILCRITICALERRORS, 0u) << "critical-error boxes were not suppressed";
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle()));
    EXPECT_TRUE(::IsWindowEnabled(other.Handle()));
    EXPECT_FALSE(::IsWindowEnabled(alreadyDisabled.Handle())) << "a window disabled before must stay disabled";
    const UINT errorModeAfter = ::SetErrorMode(0);
    ::SetErrorMode(errorModeAfter);
    EXPECT_EQ(errorModeAfter, errorModeBefore);
}

}  // namespace
}  // namespace quillon::uikit
