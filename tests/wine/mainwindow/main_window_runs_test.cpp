// What the main window's frame adds to the run commands: their places in the menus, their shortcuts through the
// window's accelerators, and a close asked for during a run.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "run/core/run_settings.h"
#include "run/run_commands.h"
#include "settings/settings_store.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/batch_runs.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::app {
namespace {

using wine_test::ExpectNoWatchdog;
using wine_test::ReadEvidence;
using wine_test::Watchdog;

// Runs batch scripts from a main window built over a temporary folder and registry keys of its
// own. A run is judged by the evidence files its script leaves in that folder, read once the run
// has ended. The constructor stores the settings before SetUp builds the window, and the
// destructor destroys the window before it deletes the keys. Debug commands are checked by looking
// up their menu by caption and comparing its items in order.
std::wstring MenuCaption(HMENU menu, int position) {
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return text;
}

// The submenu captioned `caption` among the items of `menu`, null when there is none.
HMENU SubMenuCaptioned(HMENU menu, const std::wstring& caption) {
    // A null menu is accepted and gives null, so the result of one lookup can be passed straight
    // to the next.
    for (int index = 0; menu != nullptr && index < ::GetMenuItemCount(menu); ++index) {
        // The caption must match whole, with its "&" and any shortcut text after the tab.
        if (MenuCaption(menu, index) == caption)
            return ::GetSubMenu(menu, index);
    }
    return nullptr;
}

// The window is held by pointer because it can be built only after the constructor body has filled
// location_, and must be destroyed before the keys are deleted.
class MainWindowRunsTest : public ::testing::Test {
protected:
    MainWindowRunsTest() {
        location_.productKeyPath = "Software\\QuillonMainWindowRunsTests";
        location_.settingsKeyPath = "Software\\QuillonMainWindowRunsTests\\Settings";
        // Clears what an interrupted run may have left, so that old settings do not reach this
        // test.
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
        // Runs end by themselves: no key to press after the script.
        settings::SettingsStore(location_).Write(run::kAutoPauseSetting, false);
    }
    ~MainWindowRunsTest() override {
        // A window writes to the registry as it goes; deleting the keys first would let them come
        // back.
        window_.reset();
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
    }

    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        window_ = std::make_unique<TMain>(prompts_, folder_.Path(), location_);
        ASSERT_TRUE(window_->Create());
    }

    TMain& Window() { return *window_; }
    std::filesystem::path Evidence(const std::string& name) const { return folder_.Path() / name; }
    std::string EvidenceBatch(const std::string& extraLines = {}) const {
        return wine_test::EvidenceBatch(folder_.Path(), extraLines);
    }

    // Declared first and so destroyed last, after the window that works in this folder.
    wine_test::TemporaryFolder folder_{"mainwindow-runs"};
    settings::SettingsLocation location_;
    ui::ScriptedPrompts prompts_;
    std::unique_ptr<TMain> window_;
};

TEST_F(MainWindowRunsTest, ProgrammeMenuHoldsTheRunAndDebugCommandsInTheirPlaces) {
    const HMENU programme = SubMenuCaptioned(::GetMenu(Window().Handle()), L"&Programme");
    ASSERT_NE(programme, nullptr) << "no \"&Programme\" menu in the menu bar";
    const HMENU debug = SubMenuCaptioned(programme, L"&D\u00E9boguage");
    ASSERT_NE(debug, nullptr);
    std::vector<std::wstring> captions;
    for (int entry = 0; entry < ::GetMenuItemCount(debug); ++entry) {
        const std::wstring caption = MenuCaption(debug, entry);
        // Separators have no caption; "-" makes them visible in a failure message.
        captions.push_back(caption.empty() ? L"-" : caption);
    }
    const std::vector<std::wstring> expected = {
        L"&Pas \u00E0 pas MS-DOS\tCtrl+F7",
        L"&Ex\u00E9cution ligne par ligne\tF7",
        L"Poser un &point d'arr\u00EAt",
        L"Tester une &ligne ou un bloc...\tF8",
        L"-",
        L"Tester la &s\u00E9lection\tMaj+Ctrl+F9",
        L"-",
        L"Var&iables d'environnement\tF10",
        L"-",
        L"&Ex\u00E9cuter...",
    };
    EXPECT_EQ(captions, expected);
}

TEST_F(MainWindowRunsTest, F9InTheEditorStartsTheCurrentFileTest) {
    Window().Editor().SetSelText(EvidenceBatch());
    // Built by hand and given straight to PreTranslateMessage, so no message loop or keyboard
    // focus is needed.
    MSG keyDown{Window().Editor().Handle(), WM_KEYDOWN, VK_F9, 0, 0, {}};
    {
        // The block limits the watchdog to the run: it is gone before ExpectNoWatchdog is called.
        const Watchdog watchdog;
        EXPECT_TRUE(Window().PreTranslateMessage(keyDown));
    }
    ExpectNoWatchdog();
    // The text was never saved under a name, and the script saw itself run as "tmp.bat".
    EXPECT_EQ(ReadEvidence(Evidence("name.txt")), "tmp.bat");
}

TEST_F(MainWindowRunsTest, CloseDuringARunTakesEffectWhenTheRunHasEnded) {
    // Three pings take about two seconds, which leaves time for the close. The "end.txt" line
    // comes after them, so that file shows the script was not cut short.
    Window().Editor().SetSelText(EvidenceBatch("ping -n 3 127.0.0.1 >nul\r\necho fini> \"" +
                                               platform::NarrowAnsi(folder_.Path().wstring()) + "\\end.txt\"\r\n"));
    // Inserting text modifies the document, and a close would then ask about saving it.
    Window().Editor().SetModified(false);
    bool windowAliveAfterClose = false;
    // Set up before Execute, which returns once the run has ended: the close has to come from
    // within its wait.
    wine_test::DoDuringWait(300, [&] {
        ::SendMessageW(Window().Handle(), WM_CLOSE, 0, 0);
        windowAliveAfterClose = ::IsWindow(Window().Handle()) != FALSE;
    });
    // Kept apart because the window's own Handle() becomes null once it is destroyed.
    const HWND handle = Window().Handle();
    {
        const Watchdog watchdog;
        Window().Execute("SoftTestCurrent");
    }
    ExpectNoWatchdog();
    EXPECT_TRUE(windowAliveAfterClose) << "the window closed while the run was waiting";
    EXPECT_EQ(ReadEvidence(Evidence("end.txt")), "fini");
    EXPECT_TRUE(::IsWindow(handle)) << "the close is carried out from the message loop, after the run";
    // The postponed close needs messages to be dispatched; until then the window still exists.
    wine_test::PumpFor(1000);
    EXPECT_FALSE(::IsWindow(handle)) << "the close asked for during the run was lost";
    // The window posted WM_QUIT when it was destroyed; the test's message loop must not see it later.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

}  // namespace
}  // namespace quillon::app
