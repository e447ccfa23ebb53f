// The compile window on its own: its layout and texts, the links and their messages, the parameters box that
// follows the check box, the options kept from one opening to the next, and the controls' states around a compile.

#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "compile/compile_window.h"
#include "compile/core/compile_texts.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/run/window_test_support.h"
#include "tests/wine/support/dialog_steps.h"

namespace quillon::compile {
namespace {

using run_windows_test::OnDialogCaptioned;
using run_windows_test::TextOf;
using W = TfrmCpl;

// Exercises the compile window with a callback in place of the real compile. Open shows the window
// modally and runs the given steps inside its loop; a step acts on the controls and copies what it
// sees into locals of the test, which are checked once Show has returned. The last step has to
// close the window or start a compile that does, or Show would not return. The callback reports
// the end of its wait through `waitOver`, which separates the two control states around a compile.
const std::wstring kCaption = L"Compiler un fichier Batch";

// A control that does not exist reads as disabled, since GetDlgItem then gives null.
bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

bool Checked(HWND dialog, int id) {
    return ::SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Clicks a link label just after `before`, its text up to the link, measured in the label's own font.
void ClickLinkAfter(HWND label, const std::wstring& before) {
    const HDC dc = ::GetDC(label);
    // A fresh device context has the system font, whose widths would put the click in the wrong
    // place.
    const HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, before.c_str(), static_cast<int>(before.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(label, dc);
    // Eight pixels past the measured text falls on the start of the link: a width of 200 gives x =
    // 208. The y of 6 lies in the label's first line of text.
    const LPARAM at = MAKELPARAM(size.cx + 8, 6);
    ::SendMessageW(label, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(label, WM_LBUTTONUP, 0, at);
}

// The hint a tooltip of the dialog holds for `control`, empty when none does.
std::wstring HintOf(HWND dialog, HWND control) {
    // Tooltips are top-level windows, so they are looked for under the desktop and not among the
    // dialog's children; each search goes on from the last one found.
    for (HWND tooltip = ::FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tooltip != nullptr;
         tooltip = ::FindWindowExW(nullptr, tooltip, TOOLTIPS_CLASSW, nullptr)) {
        // This also skips tooltips of other programs, which could not use the buffer pointer sent
        // below.
        if (::GetWindow(tooltip, GW_OWNER) != dialog)
            continue;
        wchar_t text[256] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog;
        // A tool is known by its window and id together; here the id is the control's handle.
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = text;
        ::SendMessageW(tooltip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&tool));
        // A tooltip that does not know the control leaves the buffer empty, and the search goes
        // on.
        if (text[0] != 0)
            return text;
    }
    return {};
}

class CompileWindowTest : public ::testing::Test {
protected:
    // Opens the window and runs `steps` on it from inside its modal loop.
    void Open(std::vector<std::function<void(HWND)>> steps) {
        std::vector<wine_test::DialogSteps::Step> captioned;
        for (auto& step : steps)
            captioned.push_back(OnDialogCaptioned(kCaption, std::move(step)));
        // Counted first, because the vector is moved into the driver on the next line.
        const std::size_t count = captioned.size();
        const wine_test::DialogSteps driver(std::move(captioned));
        window.Show(owner.Handle());
        EXPECT_EQ(driver.StepsRun(), count) << "the window closed before every step ran";
    }

    run_windows_test::OwnerWindow owner;
    ui::ScriptedPrompts prompts;
    int compiles = 0;
    // The default compile counts itself and ends its wait at once. Tests that need more put their
    // own function here.
    std::function<void(const CompileOptions&, const std::function<void()>&)> onCompile =
        [this](const CompileOptions&, const std::function<void()>& waitOver) {
            ++compiles;
            waitOver();
        };
    // The window calls through `onCompile` at the time of the compile, so a test can replace that
    // function although the window is already built.
    TfrmCpl window{prompts, [this](const CompileOptions& options,
                                   const platform::MessageFilter&,
                                   const std::function<void()>& waitOver) { onCompile(options, waitOver); }};
};

TEST_F(CompileWindowTest, ShowsTheDesignedWindowWithItsTexts) {
    // Gathered while the window is open and compared after it has closed, when the controls no
    // longer exist.
    struct {
        SIZE client{};
        bool centred = false;
        std::vector<std::wstring> texts;
        bool compileIsDefault = false;
        bool introBold = false;
        std::wstring clipped;
        std::wstring cancelHint;
    } seen;
    Open({[&](HWND dialog) {
        seen.client = run_windows_test::ClientSize(dialog);
        seen.centred = run_windows_test::CentredOnScreen(dialog);
        for (const int id : {W::kHeaderId, W::kIntroFirstId, W::kIntroSecondId, W::kImportantId, W::kOptionsId,
                             W::kCheck1Id, W::kLabel8Id, W::kBitBtn1Id, W::kButton1Id})
            seen.texts.push_back(TextOf(::GetDlgItem(dialog, id)));
        // The low word of the answer is the id of the default button; the high word is a flag.
        seen.compileIsDefault = LOWORD(::SendMessageW(dialog, DM_GETDEFID, 0, 0)) == W::kButton1Id;
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HFONT>(::SendDlgItemMessageW(dialog, W::kIntroFirstId, WM_GETFONT, 0, 0)),
                     sizeof(font), &font);
        seen.introBold = font.lfWeight == FW_BOLD;
        // Collects the names of the controls whose text does not fit, so a failure says which ones
        // they are.
        for (const int id : {W::kCheck1Id, W::kLabel8Id, W::kBitBtn1Id, W::kButton1Id}) {
            if (!run_windows_test::TextFits(::GetDlgItem(dialog, id)))
                seen.clipped += L"[" + TextOf(::GetDlgItem(dialog, id)) + L"] ";
        }
        seen.cancelHint = HintOf(dialog, ::GetDlgItem(dialog, W::kBitBtn1Id));
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(seen.cancelHint, L"Ferme cette fen\u00EAtre, et annule la compilation");
    EXPECT_EQ(seen.client.cx, W::kClientWidth);
    EXPECT_EQ(seen.client.cy, W::kClientHeight);
    EXPECT_TRUE(seen.centred);
    // In the order of the ids read above and compared letter for letter, including the space at
    // the end of the third text.
    const std::vector<std::wstring> expected = {
        L"Compilation d'un fichier Batch",
        L"Vous allez compiler le fichier batch, de facon \u00E0 le transformer",
        L"en une application autonaume \".COM\". ",
        L"Important : Certains fichiers batch peuvent contenir des commandes",
        L"Options",
        L"Lancer l'executable cr\u00E9e apr\u00E8s compilation",
        L"Param\u00E8tres optionels :",
        L"&Annuler",
        L"&Compiler",
    };
    EXPECT_EQ(seen.texts, expected);
    EXPECT_TRUE(seen.compileIsDefault);
    EXPECT_TRUE(seen.introBold);
    EXPECT_EQ(seen.clipped, L"") << "texts cut short";
    EXPECT_EQ(compiles, 0) << "closing is no compile";
}

TEST_F(CompileWindowTest, EachLinkShowsItsInformation) {
    // One answer for each link clicked below.
    prompts.AnswerMessage(ui::MessageAnswer::Ok);
    prompts.AnswerMessage(ui::MessageAnswer::Ok);
    Open({[&](HWND dialog) {
        // The text before the link must match the label exactly, as its measured width decides
        // where the click lands.
        ClickLinkAfter(::GetDlgItem(dialog, W::kLabel4Id), L"Cette op\u00E9ration va \u00EAtre effectu\u00E9e avec ");
        ClickLinkAfter(::GetDlgItem(dialog, W::kLabel7Id), L"ambig\u00FCes non prises en charge par le compilateur. ");
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    ASSERT_EQ(prompts.Asked().size(), 2u) << "a link did not answer its click";
    EXPECT_EQ(prompts.Asked()[0].messageKind, ui::MessageKind::Information);
    EXPECT_EQ(prompts.Asked()[0].text, kAboutCompilerMessage);
    EXPECT_EQ(prompts.Asked()[1].messageKind, ui::MessageKind::Information);
    EXPECT_EQ(prompts.Asked()[1].text,
              "Les commandes suivantes n'ont pu \u00EAtre correctement compil\u00E9es : \r\n\r\n"
              "CHOICE (demande d'entr\u00E9e clavier)\r\n\r\nEXIT\r\n");
}

TEST_F(CompileWindowTest, TheParametersBoxFollowsTheCheckBoxAndBothAreKeptForTheNextOpening) {
    std::vector<bool> editEnabled;
    Open({[&](HWND dialog) {
        // Shown, the box is enabled whatever the check box says; a click makes it follow.
        editEnabled.push_back(Enabled(dialog, W::kEdit1Id));
        ::SendDlgItemMessageW(dialog, W::kCheck1Id, BM_CLICK, 0, 0);
        // The first click checks the box and leaves the parameters enabled; the second unchecks it
        // and disables them. The third, below, checks it again, which is the state the next
        // opening has to show.
        editEnabled.push_back(Enabled(dialog, W::kEdit1Id));
        ::SendDlgItemMessageW(dialog, W::kCheck1Id, BM_CLICK, 0, 0);
        editEnabled.push_back(Enabled(dialog, W::kEdit1Id));
        ::SendDlgItemMessageW(dialog, W::kCheck1Id, BM_CLICK, 0, 0);
        ::SetDlgItemTextW(dialog, W::kEdit1Id, L"/a \u00E9t\u00E9");
        ::SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    }});
    EXPECT_EQ(editEnabled, (std::vector<bool>{true, true, false}));

    bool checked = false;
    std::wstring parameters;
    // The same window object is shown a second time, so the options come from it and not from the
    // closed dialog. They were kept although the first opening was closed without compiling.
    Open({[&](HWND dialog) {
        checked = Checked(dialog, W::kCheck1Id);
        parameters = TextOf(::GetDlgItem(dialog, W::kEdit1Id));
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_TRUE(checked);
    EXPECT_EQ(parameters, L"/a \u00E9t\u00E9");
    EXPECT_EQ(compiles, 0);
}

TEST_F(CompileWindowTest, CompilingDisablesTheControlsThenClosesTheWindow) {
    struct States {
        bool compile, cancel, edit, check, label, frame;
        // Lets a whole set of states be compared in one expectation.
        bool operator==(const States&) const = default;
    };
    std::vector<States> seen;
    CompileOptions given;
    // Set by the step and read by the callback, which is not given the window's handle.
    HWND dialog = nullptr;
    const auto read = [&] {
        seen.push_back({Enabled(dialog, W::kButton1Id), Enabled(dialog, W::kBitBtn1Id), Enabled(dialog, W::kEdit1Id),
                        Enabled(dialog, W::kCheck1Id), Enabled(dialog, W::kLabel8Id), Enabled(dialog, W::kOptionsId)});
    };
    // Reads the states twice, before and after `waitOver`, so that the change made by that call
    // can be told apart.
    onCompile = [&](const CompileOptions& options, const std::function<void()>& waitOver) {
        ++compiles;
        given = options;
        read();
        // Escape and the close box are refused while "&Annuler" is disabled.
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        ::SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Both close requests were sent, so they have been handled by now; a window that had
        // accepted one would be gone.
        EXPECT_TRUE(::IsWindowVisible(dialog));
        waitOver();
        read();
    };
    Open({[&](HWND opened) {
        dialog = opened;
        ::SendDlgItemMessageW(dialog, W::kCheck1Id, BM_CLICK, 0, 0);
        ::SetDlgItemTextW(dialog, W::kEdit1Id, L"un deux");
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }});
    EXPECT_EQ(compiles, 1);
    // The callback received what the step entered: the checked box and the parameters.
    EXPECT_TRUE(given.runResult);
    EXPECT_EQ(given.parameters, L"un deux");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (States{false, false, false, false, false, false})) << "during the wait";
    // Ending the wait enables the cancel button again and leaves the other controls disabled until
    // the window closes.
    EXPECT_EQ(seen[1], (States{false, true, false, false, false, false})) << "once the wait is over";
    EXPECT_FALSE(::IsWindow(dialog)) << "the window closes after its compile";
}

}  // namespace
}  // namespace quillon::compile
