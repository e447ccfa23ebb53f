// The "Outils" toolbar's keyword toggles: their pressed look following the caret's line, what a press does to the
// line, and the label chooser of the jump toggle.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "codegen/core/codegen_settings.h"
#include "codegen/label_chooser.h"
#include "codegen/quick_insert_commands.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::codegen {
namespace {

class QuickInsertsTest : public ::testing::Test {
protected:
    // The window goes before the feature it passes messages to.
    ~QuickInsertsTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(commands));
        // The handle is kept because the pressed look is read from the toolbar control itself.
        toolbar = host.AddToolbar({"ToolREM", "ToolEcho", "ToolCls", "ToolVar", "ToolGoto"});
    }

    // Puts the text in as an edit over the whole selection, not with LoadText, so the document is
    // not freshly loaded. The caret is left wherever that puts it, and the tests place it
    // themselves before they go on.
    void SetText(const std::string& text) {
        host.editor.SelectAll();
        host.editor.SetSelText(text);
    }

    std::string Line(int line) { return host.editor.Document().Line(static_cast<std::size_t>(line - 1)); }

    // Asks the button and not the action, since the action's own checked state stays false for
    // these toggles.
    bool Pressed(const char* action) {
        const int command = host.actions.Table().CommandIdOf(action);
        return ::SendMessageW(toolbar, TB_ISBUTTONCHECKED, static_cast<WPARAM>(command), 0) != FALSE;
    }

    void Execute(const char* action) { host.actions.Execute(host.actions.Table().CommandIdOf(action)); }

    // Reads the list in the order shown, so the tests can check sorting as well as content. A
    // count of CB_ERR, which is negative, simply gives an empty list.
    std::vector<std::wstring> ChooserItems() {
        const HWND chooser = ::GetDlgItem(host.Handle(), LabelChooser::kId);
        std::vector<std::wstring> items;
        for (LRESULT index = 0; index < ::SendMessageW(chooser, CB_GETCOUNT, 0, 0); ++index) {
            // CB_GETLBTEXT takes no buffer size, so the labels used in these tests must stay below
            // 64 characters.
            wchar_t text[64] = {};
            ::SendMessageW(chooser, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
            items.push_back(text);
        }
        return items;
    }

    wine_test::FakeHost host;
    QuickInsertCommands commands{host};
    HWND toolbar = nullptr;
};

TEST_F(QuickInsertsTest, ToggleButtonsLookPressedWhenTheCaretLineContainsTheirKeyword) {
    struct Row {
        const char* line;
        std::vector<const char*> pressed;
    };
    // A keyword counts anywhere in the line and in either case: "ECHO Rem" presses two buttons,
    // and "rem reset all" presses ToolREM just as "Rem" does. A line without any keyword must
    // release what the row before it pressed.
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
        // Goes to the first line and then to the second, so the caret changes line and the buttons
        // are brought up to date for the new text.
        host.editor.SetCaret(1, 1);
        host.editor.SetCaret(2, 1);
        for (const char* toggle : toggles) {
            const bool expected = std::find_if(row.pressed.begin(), row.pressed.end(), [toggle](const char* name) {
                                      return std::string(name) == toggle;
                                  }) != row.pressed.end();
            EXPECT_EQ(Pressed(toggle), expected) << row.line << ": " << toggle;
        }
    }
    // The menu items of the toggles carry no check mark.
    EXPECT_FALSE(host.actions.Table().Get("ToolREM").checked);
}

TEST_F(QuickInsertsTest, RemarkToggleInsertsAndRemovesKeepingTheCaretInItsText) {
    SetText("   dir *.*");
    // Column 4 is the "d" of "dir". The four characters of "REM " move it to column 8, still on
    // the same letter.
    host.editor.SetCaret(1, 4);
    Execute("ToolREM");
    EXPECT_EQ(Line(1), "REM    dir *.*");
    EXPECT_EQ(host.editor.CaretColumn(), 8);
    // Removing is not the exact reverse: the three leading spaces go with the keyword. The caret
    // moves back by four columns, from 8 to 4, which is now the place just after "dir".
    Execute("ToolREM");
    EXPECT_EQ(Line(1), "dir *.*");
    EXPECT_EQ(host.editor.CaretColumn(), 4);
    // Each change is one undo step.
    host.editor.Undo();
    EXPECT_EQ(Line(1), "REM    dir *.*");
}

TEST_F(QuickInsertsTest, JumpToggleOnABlankLineOffersTheLabelsAndEnterTypesTheChosenOne) {
    SetText(":DEBUT\r\n  :FIN\r\n:DEBUT\r\n::note\r\n\r\n");
    host.editor.SetCaret(5, 1);
    Execute("ToolGoto");
    const HWND chooser = ::GetDlgItem(host.Handle(), LabelChooser::kId);
    ASSERT_TRUE(::IsWindowVisible(chooser));
    EXPECT_EQ(ChooserItems(), (std::vector<std::wstring>{L"DEBUT", L"FIN", L":note"}));

    ::SetWindowTextW(chooser, L"FIN");
    // Addressed to the window with the focus, as a real key press would be, and given to the host
    // before any control sees it.
    MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(host.PreTranslateMessage(enter));
    EXPECT_FALSE(::IsWindowVisible(chooser));
    // Two spaces: the toggle has already typed "goto " when the chooser opens, and the choice adds
    // a space of its own before the label.
    EXPECT_EQ(Line(5), "goto  FIN");

    // Escape closes it without typing.
    host.editor.SetCaret(6, 1);
    Execute("ToolGoto");
    ASSERT_TRUE(::IsWindowVisible(chooser));
    MSG escape{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(host.PreTranslateMessage(escape));
    EXPECT_FALSE(::IsWindowVisible(chooser));
    // Closing the chooser does not take back the keyword typed before it opened.
    EXPECT_EQ(Line(6), "goto ");
}

TEST_F(QuickInsertsTest, JumpToggleOnALineWithTextOnlyTypesTheKeyword) {
    SetText("FIN");
    // The caret moves with its text: column 2 plus the five characters of "goto " gives 7.
    host.editor.SetCaret(1, 2);
    Execute("ToolGoto");
    EXPECT_EQ(Line(1), "goto FIN");
    EXPECT_EQ(host.editor.CaretColumn(), 7);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(host.Handle(), LabelChooser::kId)));
}

TEST_F(QuickInsertsTest, LabelsAreSortedAsStartUpReadThemUntilTheSessionValueChanges) {
    SetText("::zeta\r\n:FIN\r\n:DEBUT\r\n\r\n");
    host.Settings().Write(kSortLabelsSetting, true);
    // The stored flag takes effect when the settings are loaded, so the write alone would not be
    // enough.
    commands.LoadSettings();
    host.editor.SetCaret(4, 1);
    Execute("ToolGoto");
    // The colon left over from "::zeta" sorts before the letters, which puts that label first.
    EXPECT_EQ(ChooserItems(), (std::vector<std::wstring>{L":zeta", L"DEBUT", L"FIN"}));
    MSG escape{::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    host.PreTranslateMessage(escape);
    host.editor.Undo();

    // The configuration dialog left the box unticked, whatever the stored value says.
    commands.SetSortLabels(false);
    host.editor.SetCaret(4, 1);
    Execute("ToolGoto");
    EXPECT_EQ(ChooserItems(), (std::vector<std::wstring>{L":zeta", L"FIN", L"DEBUT"}));
}

}  // namespace
}  // namespace quillon::codegen
