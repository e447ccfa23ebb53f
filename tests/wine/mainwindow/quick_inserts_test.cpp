// The "Outils" toolbar's keyword toggles in the real main window: their pressed look following the caret's line,
// what a press does to the line, and the label chooser of the jump toggle.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "codegen/label_chooser.h"
#include "platform/files.h"
#include "tests/kit/scripted_prompts.h"

namespace quillon::app {
namespace {

class QuickInsertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The frame is also shown, because IsWindowVisible reports a child as visible only if all
        // its parents are. Without that, the chooser would count as hidden even when open.
        ASSERT_TRUE(window.Create());
        ::ShowWindow(window.Handle(), SW_SHOW);
    }

    // Replaces the text by overwriting a selection of everything, so the new text goes in as an
    // edit.
    void SetText(const std::string& text) {
        window.Editor().SelectAll();
        window.Editor().SetSelText(text);
    }

    // Tests count lines from 1, as the caret does, while the document counts from 0: Line(1) reads
    // index 0. Passing 0 would wrap to a huge index.
    std::string Line(int line) { return window.Editor().Document().Line(static_cast<std::size_t>(line - 1)); }

    // TB_ISBUTTONCHECKED wants a command id, not a position, so the action's name is looked up
    // first.
    bool Pressed(const char* action) {
        const int command = window.Actions().Table().CommandIdOf(action);
        return ::SendMessageW(window.Toolbars().Toolbar(L"Outils"), TB_ISBUTTONCHECKED, static_cast<WPARAM>(command),
                              0) != FALSE;
    }

    void Execute(const char* action) { window.Actions().Execute(window.Actions().Table().CommandIdOf(action)); }

    ui::ScriptedPrompts prompts;
    TMain window{prompts, platform::ModuleFolder()};
};

TEST_F(QuickInsertsTest, ToggleButtonsLookPressedWhenTheCaretLineContainsTheirKeyword) {
    struct Row {
        const char* line;
        std::vector<const char*> pressed;
    };
    // Case is ignored, and a match inside a longer word counts: "reset" alone presses ToolVar.
    const Row table[] = {
        {"reset", {"ToolVar"}},
        {"ECHO Rem", {"ToolEcho", "ToolREM"}},
        {"rem reset all", {"ToolREM", "ToolVar"}},
        {"cls & goto fin", {"ToolCls", "ToolGoto"}},
        {"dir", {}},
    };
    const char* toggles[] = {"ToolREM", "ToolEcho", "ToolCls", "ToolVar", "ToolGoto"};
    for (const Row& row : table) {
        SetText(std::string("x\r\n") + row.line);
        window.Editor().SetCaret(1, 1);
        window.Editor().SetCaret(2, 1);
        for (const char* toggle : toggles) {
            // The names are compared as strings; comparing the pointers would compare addresses.
            const bool expected = std::find_if(row.pressed.begin(), row.pressed.end(), [toggle](const char* name) {
                                      return std::string(name) == toggle;
                                  }) != row.pressed.end();
            EXPECT_EQ(Pressed(toggle), expected) << row.line << ": " << toggle;
        }
    }
    // The menu items of the toggles carry no check mark.
    EXPECT_FALSE(window.Actions().Table().Get("ToolREM").checked);
}

TEST_F(QuickInsertsTest, RemarkToggleInsertsAndRemovesKeepingTheCaretInItsText) {
    SetText("   dir *.*");
    window.Editor().SetCaret(1, 4);
    Execute("ToolREM");
    EXPECT_EQ(Line(1), "REM    dir *.*");
    // Four characters were put in front, so the caret moves from 4 to 8 and still stands before
    // "dir".
    EXPECT_EQ(window.Editor().CaretColumn(), 8);
    Execute("ToolREM");
    // Removing takes the blanks behind the keyword too, so toggling twice does not bring the
    // indentation back.
    EXPECT_EQ(Line(1), "dir *.*");
    EXPECT_EQ(window.Editor().CaretColumn(), 4);
    // Each change is one undo step.
    window.Editor().Undo();
    EXPECT_EQ(Line(1), "REM    dir *.*");
}

TEST_F(QuickInsertsTest, JumpToggleOnABlankLineOffersTheLabelsAndEnterTypesTheChosenOne) {
    SetText(":DEBUT\r\n  :FIN\r\n:DEBUT\r\n::note\r\n\r\n");
    window.Editor().SetCaret(5, 1);
    Execute("ToolGoto");
    const HWND chooser = ::GetDlgItem(window.Handle(), codegen::LabelChooser::kId);
    ASSERT_TRUE(::IsWindowVisible(chooser));
    std::vector<std::wstring> items;
    for (LRESULT index = 0; index < ::SendMessageW(chooser, CB_GETCOUNT, 0, 0); ++index) {
        wchar_t text[64] = {};
        ::SendMessageW(chooser, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    // Indentation is skipped, a repeated label is listed once, and only the first colon is
    // dropped, so "::note" becomes ":note".
    EXPECT_EQ(items, (std::vector<std::wstring>{L"DEBUT", L"FIN", L":note"}));

    ::SetWindowTextW(chooser, L"FIN");
    // Aimed at the window with the focus, as a real key press would be.
    MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(window.PreTranslateMessage(enter));
    EXPECT_FALSE(::IsWindowVisible(chooser));
    // Two blanks: the keyword is typed with one before the chooser opens, and the chosen label
    // brings another.
    EXPECT_EQ(Line(5), "goto  FIN");

    // Escape closes it without typing.
    window.Editor().SetCaret(6, 1);
    Execute("ToolGoto");
    ASSERT_TRUE(::IsWindowVisible(chooser));
    MSG escape{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(window.PreTranslateMessage(escape));
    EXPECT_FALSE(::IsWindowVisible(chooser));
    // The keyword was typed before the chooser opened, so Escape leaves it there with its blank.
    EXPECT_EQ(Line(6), "goto ");
}

TEST_F(QuickInsertsTest, JumpToggleOnALineWithTextOnlyTypesTheKeyword) {
    SetText("FIN");
    window.Editor().SetCaret(1, 2);
    Execute("ToolGoto");
    EXPECT_EQ(Line(1), "goto FIN");
    // The keyword and its blank are five characters, put at the start of the line, so the caret
    // moves from 2 to 7 and stays between "F" and "I".
    EXPECT_EQ(window.Editor().CaretColumn(), 7);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window.Handle(), codegen::LabelChooser::kId)));
}

}  // namespace
}  // namespace quillon::app
