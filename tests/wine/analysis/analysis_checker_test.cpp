// The script checker's command: its findings in the list under the editor, the double click to their line and the
// ANSI to OEM conversion that the code-page finding offers.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_commands.h"
#include "core/encoding/utf.h"
#include "platform/wide.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::analysis {
namespace {

using wine_test::FakeHost;

// Runs the checker against a fake host with real windows, so that items are read and
// double-clicked through list box messages. analysis is constructed from host, which therefore has
// to be declared first.
class CheckerCommandTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, analysis before host. Destroying the window here,
    // ahead of both, keeps its last messages from reaching an analysis that is already gone.
    ~CheckerCommandTest() override { host.Destroy(); }

    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        ASSERT_TRUE(host.Attach(analysis));
        ::ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
    }

    void SetText(const std::string& utf8) {
        // The test scripts are UTF-8 in this source while the editor holds Windows-1252 bytes: "é"
        // goes in as the single byte E9.
        host.editor.LoadText(encoding::Utf8ToCp1252(utf8));
        host.editor.SetModified(false);
    }

    HWND ListBox() const { return analysis.ErrorsListBox().ListBox(); }
    int ItemCount() const { return static_cast<int>(::SendMessageW(ListBox(), LB_GETCOUNT, 0, 0)); }

    std::wstring ItemText(int item) const {
        const auto length = ::SendMessageW(ListBox(), LB_GETTEXTLEN, item, 0);
        // LB_GETTEXTLEN returns LB_ERR, which is -1, for an index outside the list. The marker
        // text then shows up in the failed comparison instead of a huge allocation being tried.
        if (length < 0)
            return L"<no item>";
        // LB_GETTEXT also writes a terminating null, so the buffer is one character longer than
        // the text and is cut back afterwards.
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        ::SendMessageW(ListBox(), LB_GETTEXT, item, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    // LB_SETCURSEL sends no notification of its own, so the LBN_DBLCLK message is sent to the
    // panel by hand, after the selection it refers to is in place.
    void DoubleClickItem(int item) {
        ::SendMessageW(ListBox(), LB_SETCURSEL, static_cast<WPARAM>(item), 0);
        ::SendMessageW(analysis.ErrorsListBox().Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(ListBox()), LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(ListBox()));
    }

    FakeHost host;
    AnalysisCommands analysis{host};
};

const char kTrapAndAccent[] =
    "@echo off\r\n"
    "for %%f in (*.txt) do (\r\n"
    "  set nom=%%f\r\n"
    "  echo %nom%\r\n"
    ")\r\n"
    "echo Opération terminée\r\n";

TEST_F(CheckerCommandTest, ListsBothFindingsWithTheirFixes) {
    SetText(kTrapAndAccent);
    host.actions.Execute(host.actions.CommandIdOf("ToolCheckScript"));

    ASSERT_TRUE(analysis.ErrorsListBox().IsShown());
    ASSERT_EQ(ItemCount(), 2);
    EXPECT_EQ(ItemText(0),
              L"[V\u00E9rification] Ligne 4 : %nom% est lu dans le bloc entre parenth\u00E8ses qui le modifie (ligne "
              L"3) : la lecture donne la valeur d'avant le bloc. Ajoutez 'setlocal enabledelayedexpansion' et lisez "
              L"!nom!.");
    // The byte E9, "é" in Windows-1252, is "Ú" in code page 850, which gives the garbled words
    // quoted here.
    EXPECT_EQ(ItemText(1),
              L"[V\u00E9rification] Ligne 6 : la console (page de codes 850) affichera \u00AB Op\u00DAration "
              L"termin\u00DAe \u00BB. Double-cliquez pour convertir cette ligne de ANSI en OEM.");
    EXPECT_EQ(host.hint, L"V\u00E9rification termin\u00E9e : 2 probl\u00E8mes trouv\u00E9s.");

    DoubleClickItem(0);
    EXPECT_EQ(host.editor.CaretLine(), 4);
    EXPECT_EQ(host.errorLine, 4);
    EXPECT_TRUE(host.prompts.Asked().empty()) << "only the code-page finding asks something";
}

TEST_F(CheckerCommandTest, CodePageFindingConvertsItsLineWhenTheUserAgrees) {
    SetText(kTrapAndAccent);
    analysis.ToolCheckScriptExecute();
    ASSERT_EQ(ItemCount(), 2);

    // Each answer is queued just before the double click that uses it, as a question without one
    // throws.
    host.prompts.AnswerMessage(ui::MessageAnswer::No);
    DoubleClickItem(1);
    EXPECT_EQ(host.editor.CaretLine(), 6);
    EXPECT_EQ(host.editor.Document().Line(5), encoding::Utf8ToCp1252("echo Opération terminée")) << "refused";
    EXPECT_EQ(ItemCount(), 2);

    host.prompts.AnswerMessage(ui::MessageAnswer::Yes);
    DoubleClickItem(1);
    // Byte 82 is "é" in code page 850. The literal is split because a hex escape swallows
    // following hex digits, and the final "e" is one.
    EXPECT_EQ(host.editor.Document().Line(5),
              "echo Op\x82ration termin\x82"
              "e");
    // The refused question counts too, so the one just accepted is at index 1.
    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(host.prompts.Asked()[1].text,
              "Convertir la ligne 6 de ANSI en OEM, pour que la console l'affiche comme vous la lisez ?");
    EXPECT_EQ(ItemCount(), 1) << "the settled finding leaves the list";
}

TEST_F(CheckerCommandTest, CleanScriptHidesTheListAndTheErrorFinderTakesItBack) {
    SetText("@echo off\r\nif \"%1\"==\"\" goto fin\r\n:fin\r\n");
    analysis.ToolCheckScriptExecute();
    EXPECT_FALSE(analysis.ErrorsListBox().IsShown());
    EXPECT_EQ(host.hint, L"V\u00E9rification termin\u00E9e : aucun probl\u00E8me trouv\u00E9.");

    SetText("set a = b\r\ngoto fin\r\n");
    analysis.ToolCheckScriptExecute();
    // Both tools list exactly one item for this text, so the count cannot tell them apart; the
    // prefix and the caret's line do.
    ASSERT_EQ(ItemCount(), 1);
    analysis.ToolFindErrorsExecute();
    ASSERT_EQ(ItemCount(), 1);
    // 16 is the length of "[Erreur Fatale] " with its closing space.
    EXPECT_EQ(ItemText(0).substr(0, 16), L"[Erreur Fatale] ");
    DoubleClickItem(0);
    EXPECT_EQ(host.editor.CaretLine(), 2) << "the double click reads the error finder's findings again";
}

}  // namespace
}  // namespace quillon::analysis
