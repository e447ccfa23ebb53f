// Label navigation: F12 and Ctrl+click on a jump land on its label, Maj+F12 lists the jumps in the findings list,
// and the "Aller au label..." box filters the labels as the user types.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_commands.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::analysis {
namespace {

using wine_test::FakeHost;

const char kScript[] =
    "@echo off\r\n"
    "call :Affiche\r\n"
    "if errorlevel 1 goto FIN\r\n"
    "goto :eof\r\n"
    ":affiche\r\n"
    "echo bonjour\r\n"
    "goto :eof\r\n"
    ":Fin\r\n"
    "goto fin\r\n";

class LabelNavigationTest : public ::testing::Test {
protected:
    ~LabelNavigationTest() override { host.Destroy(); }

    void SetUp() override {
        ASSERT_TRUE(host.Attach(analysis));
        ::ShowWindow(host.Handle(), SW_SHOW);
        // What the main window does with the editor's Ctrl+click.
        host.editor.Events().ctrlClick = [this](int line, int column) {
            return analysis.OnEditorCtrlClick(line, column);
        };
        host.editor.LoadText(kScript);
    }

    void Execute(const char* action) { host.actions.Execute(host.actions.CommandIdOf(action)); }

    HWND ListBox() const { return analysis.ErrorsListBox().ListBox(); }

    // A Ctrl+click where the caret stands at (line, column), the caret first moved away.
    void CtrlClickAt(int line, int column) {
        ::SetFocus(host.editor.Handle());
        host.editor.SetCaret(line, column);
        // The system caret moves with the paint that a caret move makes due.
        ::UpdateWindow(host.editor.Handle());
        POINT at{};
        ASSERT_TRUE(::GetCaretPos(&at));
        host.editor.SetCaret(1, 1);
        ::SendMessageW(host.editor.Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(at.x + 2, at.y + 2));
        ::SendMessageW(host.editor.Handle(), WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(at.x + 2, at.y + 2));
    }

    FakeHost host;
    AnalysisCommands analysis{host};
};

TEST_F(LabelNavigationTest, F12OnAJumpLandsOnItsLabelWhateverTheCase) {
    host.editor.SetCaret(3, 24);  // on "FIN"
    Execute("FindLabelDeclaration");
    EXPECT_EQ(host.editor.CaretLine(), 8);
    EXPECT_EQ(host.editor.CaretColumn(), 1);

    host.editor.SetCaret(2, 8);  // on ":Affiche"
    Execute("FindLabelDeclaration");
    EXPECT_EQ(host.editor.CaretLine(), 5);

    host.editor.SetCaret(4, 7);  // "goto :eof" has no label
    Execute("FindLabelDeclaration");
    EXPECT_EQ(host.editor.CaretLine(), 4);
}

TEST_F(LabelNavigationTest, CtrlClickOnAJumpLandsOnItsLabel) {
    CtrlClickAt(9, 7);  // "goto fin"
    EXPECT_EQ(host.editor.CaretLine(), 8);
    EXPECT_FALSE(host.editor.HasSelection());

    CtrlClickAt(6, 3);  // not a jump: the caret simply goes there
    EXPECT_EQ(host.editor.CaretLine(), 6);
    EXPECT_EQ(host.editor.CaretColumn(), 3);
}

TEST_F(LabelNavigationTest, ShiftF12ListsTheJumpsToTheLabelUnderTheCaret) {
    host.editor.SetCaret(8, 2);  // on ":Fin"
    Execute("FindLabelJumps");
    ASSERT_TRUE(analysis.ErrorsListBox().IsShown());
    ASSERT_EQ(::SendMessageW(ListBox(), LB_GETCOUNT, 0, 0), 2);
    wchar_t text[128] = {};
    ::SendMessageW(ListBox(), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"[:Fin] Ligne 3 : if errorlevel 1 goto FIN");

    ::SendMessageW(ListBox(), LB_SETCURSEL, 1, 0);
    ::SendMessageW(analysis.ErrorsListBox().Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(ListBox()), LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(ListBox()));
    EXPECT_EQ(host.editor.CaretLine(), 9);
    EXPECT_EQ(host.errorLine, 0) << "a jump is no error";
}

TEST_F(LabelNavigationTest, LabelBoxFiltersAsTypedAndGoesToThePick) {
    Execute("FindGotoLabel");
    LabelFinderBox& box = analysis.LabelNavigation().Box();
    ASSERT_TRUE(box.IsOpen());
    EXPECT_EQ(::SendMessageW(box.List(), LB_GETCOUNT, 0, 0), 2);
    wchar_t text[64] = {};
    ::SendMessageW(box.List(), LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L":Fin  (ligne 8)");

    ::SetWindowTextW(box.Field(), L"FIN");
    ASSERT_EQ(::SendMessageW(box.List(), LB_GETCOUNT, 0, 0), 1);
    MSG enter{box.Field(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(analysis.PreTranslateMessage(enter));
    EXPECT_FALSE(box.IsOpen());
    EXPECT_EQ(host.editor.CaretLine(), 8);
}

}  // namespace
}  // namespace quillon::analysis
