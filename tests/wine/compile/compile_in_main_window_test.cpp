// Where the main window offers the compile command: the "&Fichier" and "&Programme" menus, the editor's pop-up
// menu and Ctrl+F9, which opens the compile window over the main window.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "compile/core/compile_texts.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/run/window_test_support.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/frame_probe.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::compile {
namespace {

// Checks the compile command inside a real main window, created afresh for each test on a
// temporary program folder with scripted prompts. One test reads the menu texts and looks at the
// neighbours of the item; the other sends the shortcut through the window's own message
// translation and inspects the dialog from inside its modal loop. Whatever must act while a menu
// or dialog is open is therefore set up before the call that opens it.
const std::wstring kItem = L"&Compiler...\tCtrl+F9";

// A null menu has a count of -1, so the loop does not run and the list is empty; a caption that
// SubMenu cannot find thus ends in a failed assertion.
std::vector<std::wstring> Items(HMENU menu) {
    std::vector<std::wstring> items;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        items.push_back(wine_test::MenuItemText(menu, position));
    return items;
}

HMENU SubMenu(HMENU menu, const std::wstring& caption) {
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        if (wine_test::MenuItemText(menu, position) == caption)
            return ::GetSubMenu(menu, position);
    }
    return nullptr;
}

class CompileInMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The control classes are registered before the window that may need them is created.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        ASSERT_TRUE(window.Create());
        ::ShowWindow(window.Handle(), SW_SHOW);
    }

    wine_test::TemporaryFolder folder{"compile-frame"};
    ui::ScriptedPrompts prompts;
    // Declared after the prompts and the folder it is built from, so it is destroyed before them.
    app::TMain window{prompts, folder.Path()};
};

TEST_F(CompileInMainWindowTest, TheCommandEndsItsGroupInTheFileAndProgramMenusAndThePopUpMenu) {
    const HMENU bar = ::GetMenu(window.Handle());
    for (const wchar_t* caption : {L"&Fichier", L"&Programme"}) {
        SCOPED_TRACE(platform::Narrow(caption));
        const std::vector<std::wstring> items = Items(SubMenu(bar, caption));
        const auto found = std::find(items.begin(), items.end(), kItem);
        ASSERT_NE(found, items.end());
        // The item must have a neighbour on both sides before the iterators next to it are read.
        ASSERT_TRUE(found != items.begin() && found + 1 != items.end());
        EXPECT_EQ(*(found - 1), L"") << "a separator before it";
        EXPECT_EQ(*(found + 1), L"") << "a separator after it";
    }

    // The menu as the keyboard opens it over a selection, closed again at once.
    window.Editor().SetSelText("echo un");
    window.Editor().SelectAll();
    // Escape is posted before the menu is asked for: sending WM_CONTEXTMENU blocks in the menu's
    // own loop, which then finds the key waiting and closes. The position -1 marks a menu opened
    // from the keyboard.
    const wine_test::PopupMenuWatch menus;
    ::PostMessageW(window.Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::SendMessageW(window.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window.Editor().Handle()),
                   static_cast<LPARAM>(-1));
    const std::vector<std::wstring>& popup = menus.LastShown();
    // Guards the unsigned size() - 2 below, which would wrap round for a shorter list.
    ASSERT_GE(popup.size(), 2u);
    EXPECT_EQ(popup[popup.size() - 2], L"-");
    EXPECT_EQ(popup.back(), L"[ ] " + kItem);
}

TEST_F(CompileInMainWindowTest, CtrlF9OpensTheCompileWindowOverTheMainWindow) {
    // No compiler in this program folder.
    prompts.AnswerMessage(ui::MessageAnswer::Ok);
    window.Editor().SetSelText("echo un");
    HWND owner = nullptr;
    const wine_test::DialogSteps driver(
        {run_windows_test::OnDialogCaptioned(L"Compiler un fichier Batch", [&](HWND dialog) {
            // The owner is read while the dialog exists; its handle is of no use after the cancel.
            owner = ::GetWindow(dialog, GW_OWNER);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        })});
    // The key goes through PreTranslateMessage, as in the program's message loop, so the shortcut
    // is tested and not just the command.
    EXPECT_TRUE(wine_test::PressWithCtrl(window.Editor().Handle(), VK_F9,
                                         [this](MSG& message) { return window.PreTranslateMessage(message); }));
    EXPECT_EQ(driver.StepsRun(), 1u);
    EXPECT_EQ(owner, window.Handle());
    // The missing compiler is the one message; cancelling adds no failure message.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].text, kMissingCompilerMessage);
    // The text in the editor has no line end, yet the file gets one; it is written on opening,
    // since the window was cancelled.
    EXPECT_EQ(platform::ReadFileBytes(folder.Path() / L"file.bat"), "echo un\r\n");
}

}  // namespace
}  // namespace quillon::compile
