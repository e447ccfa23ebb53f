// The main window's toolbars as built: their buttons in order, the toolbars menu naming each of them, and the
// search commands reached from their shortcuts.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/toolbar_art.h"
#include "app/main_window.h"
#include "app/toolbar_images.h"
#include "documents/document_commands.h"
#include "platform/files.h"
#include "tests/kit/scripted_prompts.h"

namespace quillon::app {
namespace {

class ToolbarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        ASSERT_TRUE(window.Create());
    }

    // The action names of a toolbar's buttons, "-" for a separator; each button's picture is checked on the way.
    std::vector<std::string> Buttons(HWND toolbar) {
        std::vector<std::string> names;
        const auto count = ::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            TBBUTTON button{};
            ::SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
            if (button.fsStyle & BTNS_SEP) {
                names.push_back("-");
                continue;
            }
            const ui::Action* action = window.Actions().Table().FindById(button.idCommand);
            names.push_back(action != nullptr ? action->name : "?");
            EXPECT_TRUE(button.iBitmap >= 0 && button.iBitmap < static_cast<int>(ToolbarPictures().size()))
                << names.back() << " has no picture";
        }
        return names;
    }

    ui::ScriptedPrompts prompts;
    TMain window{prompts, platform::ModuleFolder()};
};

TEST_F(ToolbarsTest, EachToolbarHoldsItsCommandsInOrder) {
    EXPECT_EQ(Buttons(window.Toolbars().Toolbar(L"Standard")),
              (std::vector<std::string>{"FileNew", "FileOpen", "FileSave"}));
    EXPECT_EQ(Buttons(window.Toolbars().Toolbar(L"Edition")),
              (std::vector<std::string>{"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste"}));
    EXPECT_EQ(Buttons(window.Toolbars().Toolbar(L"Rechercher")), (std::vector<std::string>{"FindFind", "FindNext"}));
    EXPECT_EQ(Buttons(window.Toolbars().Toolbar(L"Outils")),
              (std::vector<std::string>{"SoftTestCurrent", "SoftTestSaved", "SoftLineToLine", "SoftSetParams",
                                        "SoftCon", "-", "ToolREM", "ToolEcho", "ToolCls", "ToolVar", "ToolGoto"}));
}

TEST_F(ToolbarsTest, ToolbarsMenuNamesEveryToolbarThenTheHints) {
    const platform::MenuHandle menu = window.Toolbars().BuildToolbarsMenu();
    std::vector<std::wstring> items;
    for (int position = 0; position < ::GetMenuItemCount(menu.get()); ++position) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu.get(), static_cast<UINT>(position), text, 64, MF_BYPOSITION);
        items.push_back(text[0] == 0 ? L"-" : text);
    }
    EXPECT_EQ(items, (std::vector<std::wstring>{L"Standard", L"Edition", L"Recherche", L"Outils", L"-",
                                                L"Afficher les conseils"}));
    // Hiding a toolbar from the menu hides its band.
    window.Toolbars().ChooseToolbarsMenuItem(4 /* Tools */);
    EXPECT_FALSE(window.Toolbars().IsVisible(window.Toolbars().Toolbar(L"Outils")));
    window.Toolbars().ChooseToolbarsMenuItem(4 /* Tools */);
    EXPECT_TRUE(window.Toolbars().IsVisible(window.Toolbars().Toolbar(L"Outils")));
}

TEST_F(ToolbarsTest, CtrlFOpensTheFindDialogPresetWithTheSelection) {
    window.Editor().SetSelText("  goto fin  ");
    window.Editor().SelectAll();
    MSG keyDown{window.Editor().Handle(), WM_KEYDOWN, 'F', 0, 0, {}};
    // The accelerator needs Ctrl down, as the keyboard state says.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    const bool handled = window.PreTranslateMessage(keyDown);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(handled);
    const HWND dialog = window.Documents().SearchDialogs()->FindDialogWindow();
    ASSERT_NE(dialog, nullptr);
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, 0x480, text, 64);  // the dialog's search field (edt1)
    EXPECT_STREQ(text, L"goto fin");
}

}  // namespace
}  // namespace quillon::app
