// The print preview driven as a user would (pages, zoom by mouse, the Alt keys), and a printout through the print
// dialog on the system's default printer, whose PDF the printout check reads afterwards.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/core/document_settings.h"
#include "platform/wide.h"
#include "printing/print_commands.h"
#include "printing/printer_choice.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/fake_host.h"

namespace quillon::printing {
namespace {

using wine_test::DialogSteps;

// Seventy short lines (two pages), a tab, accents and one line longer than the page is wide.
std::string Document() {
    std::string text;
    for (int i = 1; i <= 70; ++i) {
        text += "echo ligne " + std::to_string(i);
        if (i == 3)
            text += "\tapr\xE8s une tabulation";
        if (i == 5)
            text += " " + std::string(150, 'w') + " fin";
        text += "\r\n";
    }
    return text;
}

class PrintingTest : public ::testing::Test {
protected:
    PrintingTest() {
        EXPECT_TRUE(host.Attach(commands));
        host.editor.LoadText(Document());
    }
    ~PrintingTest() override { host.Destroy(); }

    wine_test::FakeHost host;
    PrintCommands commands{host};
};

std::wstring StatusPanel(HWND dialog, int part) {
    const HWND status = ::FindWindowExW(dialog, nullptr, STATUSCLASSNAMEW, nullptr);
    wchar_t text[128] = {};
    ::SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
    return text;
}

// The toolbar's button at `index` (separators count), pressed.
void PressButton(HWND dialog, int index) {
    const HWND toolbar = ::FindWindowExW(dialog, nullptr, TOOLBARCLASSNAMEW, nullptr);
    TBBUTTON button{};
    ::SendMessageW(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED), reinterpret_cast<LPARAM>(toolbar));
}

HWND PreviewArea(HWND dialog) {
    return ::FindWindowExW(dialog, nullptr, L"QuillonPrintPreviewArea", nullptr);
}

// The height the page area scrolls over: the page's height on the screen and a small gap.
int ScrollHeight(HWND dialog) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    ::GetScrollInfo(PreviewArea(dialog), SB_VERT, &info);
    return info.nMax + 1;
}

void Click(HWND dialog, UINT message) {
    ::SendMessageW(PreviewArea(dialog), message, 0, MAKELPARAM(50, 50));
}

TEST_F(PrintingTest, FirstShowCreatesTheOptionsAndAppliesThem) {
    host.store.Write(documents::kPrintHeaderSetting, false);
    host.store.Write(documents::kPrintLineNumbersSetting, false);
    host.store.Write(documents::kPrintWrapTextSetting, false);
    commands.OnFirstShow();

    EXPECT_EQ(host.store.TryRead(documents::kPrintKeepSyntaxSetting), true);
    EXPECT_EQ(host.store.TryRead(documents::kPrintUseColorsSetting), true);
    const PrintEngine& engine = commands.Engine();
    EXPECT_TRUE(engine.Header().Empty());
    EXPECT_FALSE(engine.SavedHeaderText().empty());
    EXPECT_FALSE(engine.Options().lineNumbers);
    EXPECT_FALSE(engine.Options().wrap);
    EXPECT_TRUE(engine.Options().keepSyntax);
    EXPECT_TRUE(engine.Options().useColors);

    host.store.Write(documents::kPrintHeaderSetting, true);
    commands.ApplySettings();
    ASSERT_EQ(engine.Header().Texts().size(), 3u);
    EXPECT_EQ(engine.Header().Texts()[0].text, "Page: $PAGENUM$ sur $PAGECOUNT$");
}

TEST_F(PrintingTest, PreviewTurnsPagesZoomsAndCloses) {
    commands.OnFirstShow();
    host.file = host::CurrentFile("C:\\essai.bat");
    std::wstring caption;
    std::vector<std::wstring> pages;
    int wholePage = 0;
    int hundred = 0;
    int fifty = 0;
    int twoHundred = 0;
    const auto page = [&](HWND dialog) { pages.push_back(StatusPanel(dialog, 1)); };
    DialogSteps steps({
        [&](HWND dialog) {
            caption = uikit::WindowText(dialog);
            page(dialog);
            wholePage = ScrollHeight(dialog);
        },
        [&](HWND dialog) {
            PressButton(dialog, 2);
            page(dialog);
        },  // Next
        [&](HWND dialog) {
            PressButton(dialog, 2);
            page(dialog);
        },  // Next, on the last page
        [&](HWND dialog) {
            PressButton(dialog, 0);
            page(dialog);
        },  // First
        [&](HWND dialog) {
            PressButton(dialog, 3);
            page(dialog);
        },  // Last
        [&](HWND dialog) {
            ::SendMessageW(dialog, WM_SYSCOMMAND, SC_KEYMENU, 'p');
            page(dialog);
        },  // Alt+P
        [&](HWND dialog) {
            Click(dialog, WM_LBUTTONDOWN);  // whole page to 100%
            hundred = ScrollHeight(dialog);
            Click(dialog, WM_RBUTTONDOWN);
            fifty = ScrollHeight(dialog);
            Click(dialog, WM_LBUTTONDOWN);
            Click(dialog, WM_LBUTTONDOWN);
            twoHundred = ScrollHeight(dialog);
        },
        [&](HWND dialog) { ::SendMessageW(dialog, WM_SYSCOMMAND, SC_KEYMENU, 'c'); },  // Alt+C
    });
    commands.FileApercu();

    EXPECT_EQ(steps.StepsRun(), 8u);
    EXPECT_EQ(caption, L"Apercu avant impression");
    EXPECT_EQ(pages, (std::vector<std::wstring>{L" Page: 1", L" Page: 2", L" Page: 2", L" Page: 1", L" Page: 2",
                                                L" Page: 1"}));
    // The page fits the area at first; then 100%, 50% and 200% of the page's size.
    EXPECT_GT(hundred, wholePage);
    const int gap = 20;
    EXPECT_NEAR(hundred - gap, 2 * (fifty - gap), 2);
    EXPECT_NEAR(twoHundred - gap, 2 * (hundred - gap), 2);
}

TEST_F(PrintingTest, TheTextIsLaidOutInTheEditorsFont) {
    commands.OnFirstShow();
    host.editor.SetFont(L"Courier New", 20);
    std::wstring lastPage;
    DialogSteps steps({
        [&](HWND dialog) {
            PressButton(dialog, 3);  // Last
            lastPage = StatusPanel(dialog, 1);
        },
        [&](HWND dialog) { ::SendMessageW(dialog, WM_SYSCOMMAND, SC_KEYMENU, 'c'); },
    });
    commands.FileApercu();
    EXPECT_EQ(steps.StepsRun(), 2u);
    // Twice the height per line: the seventy lines fill the two pages of the ten-point text and go on to a third.
    EXPECT_EQ(lastPage, L" Page: 3");
    EXPECT_EQ(commands.Engine().Options().bodyFont, (FontSpec{"Courier New", 20}));
}

TEST_F(PrintingTest, PrintsThroughThePrintDialogOnTheDefaultPrinter) {
    PrinterChoice probe;
    if (!probe.CurrentPrinter())
        GTEST_SKIP() << "no printer: Wine prints through CUPS; scripts/test starts cupsd with a PDF queue";
    commands.OnFirstShow();
    // The caption is the printout's title: the check finds the PDF by it.
    ::SetWindowTextW(host.Handle(), L"Quillon - [C:\\quillon-printout.bat (Modifié)]");
    int dialogs = 0;
    DialogSteps steps({[&](HWND dialog) {
        ++dialogs;
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    EXPECT_NO_THROW(commands.FilePrint());
    EXPECT_EQ(dialogs, 1);
}

}  // namespace
}  // namespace quillon::printing
