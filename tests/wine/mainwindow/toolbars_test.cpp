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
#include "platform/files.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/frame_probe.h"

namespace quillon::app {
namespace {

// The visible dialog of this thread that holds a control of that id.
HWND FindDialogWithControl(int controlId) {
    // A captureless lambda is needed as the enumeration callback, so the id going in and the
    // window coming out travel together through the LPARAM. `found` stays null when no window
    // matches.
    struct Search {
        int id;
        HWND found = nullptr;
    } search{controlId};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto& state = *reinterpret_cast<Search*>(data);
            // GetDlgItem looks at direct children only, so a control nested inside another control
            // of the dialog is not found here.
            if (::IsWindowVisible(window) && ::GetDlgItem(window, state.id) != nullptr) {
                state.found = window;
                // FALSE ends the enumeration, so the first matching window wins.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Builds a real main window for each test, with scripted answers in place of its prompts.
class ToolbarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The toolbar classes must be registered before Create() makes the window, which builds
        // its toolbars from them.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // A fatal failure in SetUp keeps the test body from running on a window that was not
        // created.
        ASSERT_TRUE(window.Create());
    }

    // The action names of a toolbar's buttons, "-" for a separator; each button's picture is checked on the way.
    std::vector<std::string> Buttons(HWND toolbar) {
        std::vector<std::string> names;
        const auto count = ::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            TBBUTTON button{};
            ::SendMessageW(toolbar, TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button));
            // For a separator, iBitmap holds a width and not a picture index, so separators must
            // leave the loop before the picture check.
            if (button.fsStyle & BTNS_SEP) {
                names.push_back("-");
                continue;
            }
            // Pictures are named after their commands.
            const bool pictured = button.iBitmap >= 0 && button.iBitmap < static_cast<int>(ToolbarPictures().size());
            // EXPECT and not ASSERT: ASSERT can only be used in a function returning void, and
            // this one returns the names.
            EXPECT_TRUE(pictured) << "button " << index << " has no picture";
            // The "?" keeps the other names at their positions when a picture index is out of
            // range, and spares the lookup an invalid index.
            names.emplace_back(pictured ? ToolbarPictures()[static_cast<std::size_t>(button.iBitmap)].name : "?");
        }
        return names;
    }

    HWND Toolbar(const wchar_t* caption) const { return wine_test::FindToolbar(window.Handle(), caption); }

    ui::ScriptedPrompts prompts;
    // Declared after `prompts`, which it is constructed with: members are built in this order and
    // destroyed in reverse, so the prompts outlive the window.
    TMain window{prompts, platform::ModuleFolder()};
};

TEST_F(ToolbarsTest, EachToolbarHoldsItsCommandsInOrder) {
    EXPECT_EQ(Buttons(Toolbar(L"Standard")),
              (std::vector<std::string>{"FileNew", "FileOpen", "FileSave", "FilePrint"}));
    EXPECT_EQ(Buttons(Toolbar(L"Edition")),
              (std::vector<std::string>{"EditUndo", "EditRedo", "-", "EditCut", "EditCopy", "EditPaste"}));
    // This toolbar's own caption is "Rechercher", while the toolbars menu lists it as "Recherche";
    // the two texts are not interchangeable.
    EXPECT_EQ(Buttons(Toolbar(L"Rechercher")), (std::vector<std::string>{"FindFind", "FindNext"}));
    EXPECT_EQ(
        Buttons(Toolbar(L"Outils")),
        (std::vector<std::string>{"SoftTestCurrent", "SoftTestSaved", "SoftLineToLine", "SoftSetParams", "SoftCon",
                                  "FileCompile", "-", "ToolREM", "ToolEcho", "ToolCls", "ToolVar", "ToolGoto"}));
    EXPECT_EQ(Buttons(Toolbar(L"Assistants")), (std::vector<std::string>{"WizardCopy", "WizardBorder", "WizardKeyboard",
                                                                         "WizardConvert", "WizardText"}));
}

TEST_F(ToolbarsTest, ToolbarsMenuNamesEveryToolbarThenTheHintsAndSwitchesThem) {
    ::ShowWindow(window.Handle(), SW_SHOW);
    // The watch must exist before the menu opens, as it is what LastShown() reads from.
    const wine_test::PopupMenuWatch menus;
    // The 4 counts entries from one: Outils is the fourth entry, found at index 3 of LastShown().
    wine_test::ChooseFromContextMenu(window.Handle(), Toolbar(L"Outils"), 4 /* Outils */);
    // These are the entries as the menu showed them, before the choice took effect, so Outils is
    // still ticked here although its toolbar is hidden just after.
    EXPECT_EQ(menus.LastShown(),
              (std::vector<std::wstring>{L"[x] Standard", L"[x] Edition", L"[x] Recherche", L"[x] Outils",
                                         L"[x] Assistants", L"-", L"[x] Afficher les conseils"}));
    EXPECT_FALSE(wine_test::ToolbarShown(Toolbar(L"Outils")));

    // Outils is hidden by now, so the menu is opened from another toolbar to bring it back.
    wine_test::ChooseFromContextMenu(window.Handle(), Toolbar(L"Standard"), 4 /* Outils */);
    // Five toolbars, a separator and the hints make seven; the assertion also guards the index 3
    // read next.
    ASSERT_EQ(menus.LastShown().size(), 7u);
    EXPECT_EQ(menus.LastShown()[3], L"[ ] Outils");
    EXPECT_TRUE(wine_test::ToolbarShown(Toolbar(L"Outils")));
}

// The Save button is split: its arrow opens a menu of Save, the backup copy and the exports, as a user clicks it.
TEST_F(ToolbarsTest, TheSaveButtonsArrowOffersTheBackupAndTheExports) {
    ::ShowWindow(window.Handle(), SW_SHOW);
    const HWND standard = Toolbar(L"Standard");
    // Button 2 counts from zero: FileNew, FileOpen, then FileSave.
    TBBUTTON save{};
    ::SendMessageW(standard, TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&save));
    EXPECT_NE(save.fsStyle & BTNS_DROPDOWN, 0);
    // TB_GETRECT takes the button's command id, not its index, and answers in the toolbar's client
    // coordinates, which the mouse messages below also use.
    RECT area{};
    ::SendMessageW(standard, TB_GETRECT, static_cast<WPARAM>(save.idCommand), reinterpret_cast<LPARAM>(&area));
    // Four pixels in from the right edge lies on the arrow part, at mid height: an area with right
    // 100, top 2 and bottom 24 gives the point (96, 13).
    const LPARAM arrow = MAKELPARAM(area.right - 4, (area.top + area.bottom) / 2);

    const wine_test::PopupMenuWatch menus;
    // No path is given, so nothing is written. The keys are posted before the click because the
    // menu runs its own message loop inside it. The first Down selects "Enregistrer", the second
    // passes over the separator to "Copie de sauvegarde", and Return chooses it.
    prompts.AnswerSaveFile(std::nullopt);
    ::PostMessageW(window.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(window.Handle(), WM_KEYDOWN, VK_DOWN, 0);
    ::PostMessageW(window.Handle(), WM_KEYDOWN, VK_RETURN, 0);
    ::SendMessageW(standard, WM_LBUTTONDOWN, MK_LBUTTON, arrow);
    ::SendMessageW(standard, WM_LBUTTONUP, 0, arrow);
    EXPECT_EQ(menus.LastShown(), (std::vector<std::wstring>{
                                     L"[ ] &Enregistrer\tCtrl+S", L"-", L"[ ] Copie de &sauvegarde...", L"-",
                                     L"[ ] Fichier &HTML (Internet)...", L"[ ] Fichier &RTF (Texte mis en forme)..."}));
    // Fatal, because the next line reads the first question.
    ASSERT_EQ(prompts.Asked().size(), 1u) << "the backup copy asks where to write";
    EXPECT_EQ(prompts.Asked()[0].text, "Fichiers Backup (*.bak)|*.bak|Tous les fichiers (*.*)|*.*");
}

TEST_F(ToolbarsTest, CtrlFOpensTheFindDialogPresetWithTheSelection) {
    // The spaces at both ends are there to show that the dialog receives the selection trimmed.
    window.Editor().SetSelText("  goto fin  ");
    window.Editor().SelectAll();
    // The callback hands the key message to PreTranslateMessage, where the window turns shortcuts
    // into commands; true means that the message was taken.
    EXPECT_TRUE(wine_test::PressWithCtrl(window.Editor().Handle(), 'F',
                                         [this](MSG& message) { return window.PreTranslateMessage(message); }));
    // The dialog is still open after the key press returns, so it can be looked up by its search
    // field.
    const HWND dialog = FindDialogWithControl(0x480);
    ASSERT_NE(dialog, nullptr);
    wchar_t text[64] = {};
    ::GetDlgItemTextW(dialog, 0x480, text, 64);  // the dialog's search field (edt1)
    EXPECT_STREQ(text, L"goto fin");
}

}  // namespace
}  // namespace quillon::app
