// The main window's completion list, go-to-line field and character conversions: where their commands sit, and that
// the editor of the window uses them.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "editor/completion_popup.h"
#include "platform/files.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/frame_probe.h"

namespace quillon::app {
namespace {

// Builds a real main window and inspects it through Win32 menu calls and its editor object. Menu
// captions are read by position and compared whole, so a moved or renamed item fails the test, as
// does a lost separator. Typed characters go to the editor's handle as WM_CHAR, while commands are
// run by name through Execute. Each test has its own fixture and so its own window, and typed text
// does not carry over.
std::wstring MenuText(HMENU menu, int position) {
    // Zeroed, so that a separator, which has no caption, comes back as an empty string.
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return text;
}

std::vector<std::wstring> MenuTexts(HMENU menu) {
    std::vector<std::wstring> texts;
    // An invalid menu gives a count of -1: the loop is skipped and the empty list fails the
    // comparison.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        texts.push_back(MenuText(menu, position));
    return texts;
}

class MainWindowInsertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // A fatal failure here keeps the test body from running without a window.
        ASSERT_TRUE(window.Create());
    }

    HMENU Submenu(int position) const { return ::GetSubMenu(::GetMenu(window.Handle()), position); }

    // Must stay above the window, which is given the prompts when it is built: members are
    // constructed in declaration order and destroyed in reverse.
    ui::ScriptedPrompts prompts;
    TMain window{prompts, platform::ModuleFolder()};
};

TEST_F(MainWindowInsertsTest, CommandsSitInTheirMenus) {
    const HMENU search = Submenu(2);
    EXPECT_EQ(MenuTexts(search), (std::vector<std::wstring>{
                                     L"&Rechercher...\tCtrl+F", L"R&emplacer...", L"", L"&Occurence suivante\tF3", L"",
                                     L"      Aller à la &ligne n°", L"", L"Aller à la &déclaration du label\tF12",
                                     L"Lister les &sauts vers ce label\tMaj+F12", L"Aller au label..."}));

    const HMENU assistants = Submenu(4);
    EXPECT_EQ(
        MenuTexts(assistants),
        (std::vector<std::wstring>{L"Assistant nouveau b&atch", L"", L"Créateur de &copies...",
                                   L"Créateur de &bordure...", L"Assistant d'entrée c&lavier...",
                                   L"Assistant de conversion en noms &courts...", L"Assistant affichage de &texte", L"",
                                   L"&Caractères...", L"&Recherche des erreurs...", L"&Vérifier le script\tMaj+F7", L"",
                                   L"&Début de Batch Standard", L"&Fin de Batch Standard", L"Boucle &For..."}));
    // Position 8 counts from zero and includes separators: it is the "&Caractères..." item of the
    // list above.
    EXPECT_EQ(MenuTexts(::GetSubMenu(assistants, 8)),
              (std::vector<std::wstring>{L"Convertir en caractères DOS (ANSI->OEM)",
                                         L"Convertir en caractères Windows (OEM->ANSI)", L"Supprimer les &accents"}));

    const HMENU program = Submenu(5);
    // The last group: the automatic replacement, then the shortcut editor.
    const int special = ::GetMenuItemCount(program) - 2;
    EXPECT_EQ(MenuText(program, special), L"Remplacer automatiquement les caractères spéciaux");
    EXPECT_EQ(MenuText(program, special + 1), L"Editer les &raccourcis");
    EXPECT_EQ(MenuText(program, special - 1), L"") << "a group of its own";
    EXPECT_TRUE(::GetMenuState(program, static_cast<UINT>(special), MF_BYPOSITION) & MF_CHECKED) << "checked at start";
    EXPECT_TRUE(window.Execute("CmdSpecialChr"));
    EXPECT_FALSE(::GetMenuState(program, static_cast<UINT>(special), MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(MainWindowInsertsTest, TheEditorCompletesFromTheBatchCommandsAndReplacesTypedAccents) {
    for (const wchar_t character : std::wstring(L"shut"))
        ::SendMessageW(window.Editor().Handle(), WM_CHAR, character, 0);
    ASSERT_TRUE(window.Editor().OpenCompletion());
    ASSERT_NE(window.Editor().CompletionWindow(), nullptr);
    EXPECT_EQ(window.Editor().CompletionWindow()->ListedEntries().size(), 5u);
    window.Editor().CloseCompletion();

    window.Editor().LoadText("echo ");
    // "echo " has five characters, so column 6, counted from 1, is just after the space.
    window.Editor().SetCaret(1, 6);
    ::SendMessageW(window.Editor().Handle(), WM_CHAR, L'é', 0);
    // Byte 82 hexadecimal is é in the DOS code page, where ANSI has E9.
    EXPECT_EQ(window.Editor().Text(), "echo \x82");
}

TEST_F(MainWindowInsertsTest, AConversionMarksTheTitleModified) {
    // "Été" in ANSI bytes. The DOS code page has É at 90 and é at 82, while the plain t is the
    // same in both.
    window.Editor().LoadText("\xC9t\xE9");
    EXPECT_TRUE(window.Execute("WizardANSIToOEM"));
    EXPECT_EQ(window.Editor().Text(), "\x90t\x82");
    wchar_t title[256] = {};
    ::GetWindowTextW(window.Handle(), title, 256);
    EXPECT_NE(std::wstring(title).find(L" (Modifié)]"), std::wstring::npos) << title;
    // An enabled undo item shows that the conversion was recorded as an edit.
    EXPECT_TRUE(wine_test::MenuItemEnabled(window.Handle(), L"&D\u00E9faire"));
}

}  // namespace
}  // namespace quillon::app
