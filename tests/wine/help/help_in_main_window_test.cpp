// The Help menu in the main window: its items in order with F1 on "Aide", F1 reaching the help page from the
// editor, and a missing updater leaving the window as it was.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "help/core/help_texts.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/frame_probe.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::help {
namespace {

// Runs the real main window on a registry key of its own and an empty temporary folder, so the
// user's settings stay untouched and the help page and updater are missing by design.
class HelpInMainWindowTest : public ::testing::Test {
protected:
    HelpInMainWindowTest() {
        location_.productKeyPath = "Software\\QuillonHelpMenuTests";
        location_.settingsKeyPath = "Software\\QuillonHelpMenuTests\\Settings";
        // Removes what an interrupted earlier run may have left, so each test starts from default
        // settings.
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
    }
    ~HelpInMainWindowTest() override {
        // The window goes first: anything it writes to the registry while closing is then deleted
        // with the key, not left behind after it.
        window_.reset();
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, location_.productKeyPath);
    }

    void SetUp() override {
        // The common control classes must be registered before the main window creates its
        // children from them.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        window_ = std::make_unique<app::TMain>(prompts_, folder_.Path(), location_);
        // Creation is in SetUp and not in the constructor because a fatal assertion cannot be used
        // in a constructor.
        ASSERT_TRUE(window_->Create());
        ::ShowWindow(window_->Handle(), SW_SHOWNORMAL);
    }

    app::TMain& Window() { return *window_; }

    wine_test::TemporaryFolder folder_{"help-menu"};
    settings::SettingsLocation location_;
    ui::ScriptedPrompts prompts_;
    std::unique_ptr<app::TMain> window_;
};

TEST_F(HelpInMainWindowTest, TheHelpMenuIsLastWithItsItemsInOrder) {
    const HMENU bar = ::GetMenu(Window().Handle());
    // Menu positions count from zero, so the last item is at the count minus one.
    const int last = ::GetMenuItemCount(bar) - 1;
    ASSERT_EQ(wine_test::MenuItemText(bar, last), L"A&ide");
    const HMENU help = ::GetSubMenu(bar, last);
    std::vector<std::wstring> items;
    for (int position = 0; position < ::GetMenuItemCount(help); ++position)
        items.push_back(wine_test::MenuItemText(help, position));
    // An empty text is a separator, giving seven commands in four groups. The tab in the first
    // item sets its shortcut apart from its name.
    const std::vector<std::wstring> expected = {
        L"Aide\tF1",
        L"&Tutoriel sur la programmation Batch",
        L"",
        L"&Site Internet...",
        L"DAZezirav, pour am\u00E9liorer vos Batchs...",
        L"Quillon pour &DOS...",
        L"",
        L"&Rechercher une nouvelle version de Quillon...",
        L"",
        L"A &Propos de Quillon...",
    };
    EXPECT_EQ(items, expected);
}

TEST_F(HelpInMainWindowTest, F1InTheEditorLooksForTheHelpPage) {
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    // Built by hand and passed straight to the translation step, so the test depends on neither
    // the keyboard focus nor a running message loop.
    MSG keyDown{Window().Editor().Handle(), WM_KEYDOWN, VK_F1, 0, 0, {}};
    // True means the key was taken as a shortcut and must not be dispatched to the editor as well.
    EXPECT_TRUE(Window().PreTranslateMessage(keyDown));
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    // The missing-page message shows that F1 reached the help command, without opening anything.
    EXPECT_EQ(prompts_.Asked()[0].text, kMissingHelpMessage);
}

TEST_F(HelpInMainWindowTest, AMissingUpdaterLeavesTheWindowAsItWas) {
    prompts_.AnswerMessage(ui::MessageAnswer::Ok);
    // True although the updater is missing: the command was found and run, and it reported the
    // problem itself.
    EXPECT_TRUE(Window().Execute("HelpEnableUpstride"));
    ASSERT_EQ(prompts_.Asked().size(), 1u);
    EXPECT_EQ(prompts_.Asked()[0].text, MissingUpdaterMessage(platform::Narrow(folder_.Path().wstring()) + "\\"));
    EXPECT_FALSE(::IsIconic(Window().Handle()));
    EXPECT_TRUE(::IsWindowEnabled(Window().Handle()));
}

}  // namespace
}  // namespace quillon::help
