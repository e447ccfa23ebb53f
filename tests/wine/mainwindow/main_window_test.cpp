/*
 * Drives the real main window with commands, window messages and menu queries, and checks its
 * title, status bar, menus, editor text and the bytes left on disk. Dialogs and message boxes are
 * answered by a script: a test queues the answers in the order the prompts will come, runs the
 * command, then reads from Asked() what was put to the user. The fixture gives every test its own
 * window, prompt script and temporary folder. Messages are sent rather than posted, so their
 * effects can be checked as soon as the call returns.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/frame_probe.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::app {
namespace {

using ui::MessageAnswer;
using ui::PromptKind;

const std::wstring kUntitledTitle = L"Quillon - [Fichier non enregistr\u00E9]";

// Allocates the reported length plus one for the terminator GetWindowTextW writes, then shrinks to
// the count really copied. The reported length may be larger than the text, so the second call
// decides. A window without text gives a buffer of one character, resized to an empty string.
std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A separator has no string and leaves the zeroed buffer as it is, so it reads as L"". The item
// lists below rely on that. A shortcut is part of the text, after a tab.
std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return text;
}

using quillon::wine_test::TemporaryFolder;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The status bar and toolbars are common controls, so their classes must be registered
        // before Create() builds them.
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // window that could not be created.
        ASSERT_TRUE(window.Create());
    }

    // Typed characters reach the editor as the keyboard sends them; '\r' is the Enter key.
    void Type(std::wstring_view text) {
        // SendMessageW goes straight to the window procedure, with no message loop to turn key
        // presses into characters. That is why printable characters are sent as WM_CHAR themselves
        // and only Enter goes as a key press.
        for (const wchar_t character : text) {
            if (character == L'\r')
                ::SendMessageW(window.Editor().Handle(), WM_KEYDOWN, VK_RETURN, 0);
            else
                ::SendMessageW(window.Editor().Handle(), WM_CHAR, character, 0);
        }
    }

    // The caller spells out the line ends in the bytes. The full path is returned because titles
    // and prompts show the whole path, not just the name.
    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder.Path() / name;
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    std::wstring Title() const { return TextOf(window.Handle()); }
    HWND StatusBarWindow() const { return ::FindWindowExW(window.Handle(), nullptr, STATUSCLASSNAMEW, nullptr); }
    // SB_GETTEXTW is given no buffer size, so the panel's text must stay shorter than these 64
    // characters.
    std::wstring CaretPanelText() const {
        wchar_t text[64] = {};
        ::SendMessageW(StatusBarWindow(), SB_GETTEXTW, StatusBar::kCaretPanel, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The title of a named document without changes. Tests of a modified document build the title
    // themselves, as the mark goes inside the brackets, after the path.
    std::wstring TitleOf(const std::filesystem::path& path) const { return L"Quillon - [" + path.wstring() + L"]"; }
    // As the menu bar shows it.
    bool Enabled(std::wstring_view caption) { return wine_test::MenuItemEnabled(window.Handle(), caption); }

    // The order of these three members matters. They are destroyed from last to first, so the
    // window goes before the prompts it refers to and before the folder that holds its files.
    TemporaryFolder folder;
    ui::ScriptedPrompts prompts;
    TMain window{prompts, platform::ModuleFolder()};
};

TEST_F(MainWindowTest, TitleStatusAndUndoFollowTyping) {
    EXPECT_EQ(Title(), kUntitledTitle);
    EXPECT_EQ(platform::ToWide(window.File().DisplayName()), L"Fichier non enregistr\u00E9");
    // Each number is padded on the left to four places.
    EXPECT_EQ(CaretPanelText(), L"   1:   1");
    EXPECT_FALSE(Enabled(L"&D\u00E9faire"));

    Type(L"echo\rab");
    EXPECT_EQ(Title(), L"Quillon - [Fichier non enregistr\u00E9 (Modifi\u00E9)]");
    // Column first, then line.
    EXPECT_EQ(CaretPanelText(), L"   3:   2");
    EXPECT_TRUE(Enabled(L"&D\u00E9faire"));
    // Redo has nothing to offer until something has been undone, which the Undo() below changes.
    EXPECT_FALSE(Enabled(L"&Refaire"));

    window.Editor().Undo();
    EXPECT_TRUE(Enabled(L"&Refaire"));
}

TEST_F(MainWindowTest, StatusPanelZeroLeavesSeventyFivePixelsToTheCaret) {
    RECT client{};
    ::GetClientRect(window.Handle(), &client);
    int edges[2] = {};
    // SB_GETPARTS returns the number of panels and fills in the right edge of each, so a result of
    // 2 also shows that both array entries were written.
    ASSERT_EQ(::SendMessageW(StatusBarWindow(), SB_GETPARTS, 2, reinterpret_cast<LPARAM>(edges)), 2);
    // The edge is a horizontal position, not a width: in a client area 600 pixels wide the first
    // panel ends at 525, and the caret panel gets the rest.
    EXPECT_EQ(edges[0], client.right - 75);
}

TEST_F(MainWindowTest, SaveAsWritesTheEditorBytesAndClearsTheModifiedMark) {
    Type(L"echo \u00E9t\u00E9\rrem");
    const std::filesystem::path target = folder.Path() / L"\u00E9t\u00E9.bat";
    prompts.AnswerSaveFile(target);

    window.Execute("FileSave");

    // Fatal, because the next line indexes the list.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Enregistrer un fichier");
    // The editor's bytes as typed: accented letters are typed as console bytes by default.
    EXPECT_EQ(platform::ReadFileBytes(target), "echo \x82t\x82\r\nrem\r\n");
    EXPECT_EQ(Title(), TitleOf(target));
    EXPECT_FALSE(window.Editor().IsModified());

    // A second edit, then Save writes over the named file without asking.
    Type(L"!");
    // Saving left the caret where it was, at the end of "rem", so the new character lands there
    // and the mark returns to the title.
    EXPECT_EQ(Title(), L"Quillon - [" + target.wstring() + L" (Modifi\u00E9)]");
    window.Execute("FileSave");
    // Asked() keeps growing over a test, so an unchanged count of 1 means that the second save put
    // no question.
    EXPECT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(platform::ReadFileBytes(target), "echo \x82t\x82\r\nrem!\r\n");
    EXPECT_EQ(Title(), TitleOf(target));
}

TEST_F(MainWindowTest, SavePromptAnswersOnNew) {
    // One answer to the save prompt, with the state expected after it: whether the editor was
    // emptied, and what the file on disk then holds.
    struct Case {
        const char* label;
        MessageAnswer answer;
        bool documentCleared;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"Yes saves, then starts anew", MessageAnswer::Yes, true, "old\r\nnew\r\n"},
        {"No discards the edit", MessageAnswer::No, true, "old\r\n"},
        {"Cancel keeps everything", MessageAnswer::Cancel, false, "old\r\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        // Each case gets its own prompts and window, so the document one answer leaves behind
        // cannot affect the next. The prompts come first here too, so that they outlive the
        // window.
        ui::ScriptedPrompts casePrompts;
        TMain caseWindow(casePrompts, platform::ModuleFolder());
        ASSERT_TRUE(caseWindow.Create());
        // The same file is written again for every case, which undoes what the Yes case saved into
        // it.
        const std::filesystem::path file = WriteFile("prompt.bat", "old\r\n");
        caseWindow.OpenStartupFile(file.wstring());
        // Arguments are line, then column. Column 4 is just behind the three letters of "old", so
        // Enter and the typed word give "old\r\nnew".
        caseWindow.Editor().SetCaret(1, 4);
        ::SendMessageW(caseWindow.Editor().Handle(), WM_KEYDOWN, VK_RETURN, 0);
        for (const wchar_t character : std::wstring(L"new"))
            ::SendMessageW(caseWindow.Editor().Handle(), WM_CHAR, character, 0);
        casePrompts.AnswerMessage(test.answer);

        caseWindow.Execute("FileNew");

        // One question only: the document already has a file name, so Yes saves without a file
        // dialog.
        ASSERT_EQ(casePrompts.Asked().size(), 1u);
        EXPECT_EQ(casePrompts.Asked()[0].text,
                  "Enregistrer les modifications apport\u00E9es \u00E0 \"" + platform::Narrow(file.wstring()) + "\" ?");
        EXPECT_EQ(casePrompts.Asked()[0].buttons, ui::MessageButtons::YesNoCancel);
        EXPECT_EQ(platform::ReadFileBytes(file), test.fileAfter);
        if (test.documentCleared) {
            EXPECT_EQ(caseWindow.Editor().Text(), "");
            EXPECT_EQ(TextOf(caseWindow.Handle()), kUntitledTitle);
        } else {
            EXPECT_EQ(caseWindow.Editor().Text(), "old\r\nnew");
            EXPECT_TRUE(caseWindow.Editor().IsModified());
            EXPECT_EQ(TextOf(caseWindow.Handle()), L"Quillon - [" + file.wstring() + L" (Modifi\u00E9)]");
        }
    }
}

// Yes on a document without a name leads on to the Save As dialog. Cancelling that means nothing
// was saved, so New has to stop as if the first prompt had been cancelled, or the text would be
// lost.
TEST_F(MainWindowTest, YesOnAnUntitledDocumentWithSaveAsCancelledCancelsNew) {
    Type(L"texte");
    prompts.AnswerMessage(MessageAnswer::Yes);
    prompts.AnswerSaveFile(std::nullopt);

    window.Execute("FileNew");

    // No answers left over shows that both prompts really appeared, the message first and the file
    // dialog after it.
    EXPECT_EQ(prompts.PendingAnswers(), 0u);
    EXPECT_EQ(window.Editor().Text(), "texte");
    EXPECT_TRUE(window.Editor().IsModified());
}

TEST_F(MainWindowTest, OpenLoadsTheChosenFile) {
    const std::filesystem::path file = WriteFile("ouvert.bat", "@echo off\r\npause\r\n");
    prompts.AnswerOpenFile(file);

    window.Execute("FileOpen");

    // The untouched, empty document raises no save prompt, so the file dialog is the only
    // question.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Ouvrir un fichier");
    // The script records the dialog's filter as the question's text: descriptions and patterns in
    // turn, separated by bars.
    EXPECT_EQ(prompts.Asked()[0].text,
              "Fichier Batch (*.bat)|*.bat|Fichiers de commande Windows NT (*.cmd)|*.cmd|Tous les fichiers (*.*)|*.*");
    // The line end that closes the file is not kept as an extra empty line, the counterpart of the
    // one added on saving.
    EXPECT_EQ(window.Editor().Text(), "@echo off\r\npause");
    EXPECT_FALSE(window.Editor().IsModified());
    EXPECT_EQ(Title(), TitleOf(file));
}

TEST_F(MainWindowTest, OpenOfAnUnreadablePathLeavesTheDocumentUntouched) {
    const std::filesystem::path current = WriteFile("courant.bat", "garde\r\n");
    window.OpenStartupFile(current.wstring());
    Type(L"x");
    // Two ways for a read to fail: a file that does not exist, and a path that exists but is a
    // folder.
    const std::filesystem::path unreadable[] = {folder.Path() / "absent.bat", folder.Path()};
    for (const std::filesystem::path& path : unreadable) {
        SCOPED_TRACE(path.string());
        // No lets Open go on to the file dialog, but must not drop the edit yet, since the read
        // can still fail. The document stays modified afterwards, so the second round starts with
        // the same prompt and needs all three answers again.
        prompts.AnswerMessage(MessageAnswer::No);  // the save prompt
        prompts.AnswerOpenFile(path);
        prompts.AnswerMessage(MessageAnswer::Ok);  // the error box

        window.Execute("FileOpen");

        ASSERT_FALSE(prompts.Asked().empty());
        // Questions of both rounds pile up in the list, so the error box of this round is the last
        // entry.
        const ui::AskedQuestion& error = prompts.Asked().back();
        EXPECT_EQ(error.messageKind, ui::MessageKind::Error);
        EXPECT_EQ(error.text, "Impossible de lire le fichier \"" + platform::Narrow(path.wstring()) +
                                  "\". Le document en cours n'a pas \u00E9t\u00E9 modifi\u00E9.");
        // The typed character stands before the loaded text, as the caret is at the start after
        // loading.
        EXPECT_EQ(window.Editor().Text(), "xgarde");
        EXPECT_TRUE(window.Editor().IsModified());
        EXPECT_EQ(platform::ToWide(window.File().DisplayName()), current.wstring());
    }
}

TEST_F(MainWindowTest, ReadOnlyFileWarnsOnceAndRefusesTheSave) {
    const std::filesystem::path first = WriteFile("lecture1.bat", "un\r\n");
    const std::filesystem::path second = WriteFile("lecture2.bat", "deux\r\n");
    platform::SetAttributes(first, FILE_ATTRIBUTE_READONLY);
    // With the archive bit set as well, a test that compared the whole attribute value with
    // FILE_ATTRIBUTE_READONLY would miss this file.
    platform::SetAttributes(second, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE);
    prompts.AnswerOpenFile(first);
    prompts.AnswerMessage(MessageAnswer::Ok);
    prompts.AnswerOpenFile(second);

    window.Execute("FileOpen");
    window.Execute("FileOpen");

    // The order is Open, warning, Open, so index 1 is the warning. The second read-only file is
    // opened without another one.
    ASSERT_EQ(prompts.Asked().size(), 3u) << "two Open dialogs, one warning";
    EXPECT_EQ(prompts.Asked()[1].messageKind, ui::MessageKind::Warning);
    EXPECT_EQ(prompts.Asked()[1].text, "Le fichier est en lecture seule. Il ne pourra \u00EAtre modifi\u00E9.");
    // The state follows the second file even though its opening gave no warning.
    EXPECT_TRUE(window.File().ReadOnly());
    EXPECT_FALSE(Enabled(L"&Enregistrer"));

    // A read-only file can still be edited in the window; only saving it is refused.
    Type(L"z");
    // Execute returns false when the command is disabled and did not run.
    EXPECT_FALSE(window.Execute("FileSave")) << "Save is disabled";
    EXPECT_EQ(platform::ReadFileBytes(second), "deux\r\n");
    EXPECT_TRUE(window.Editor().IsModified());

    // Made writable elsewhere: the next keystroke enables Save again.
    platform::SetAttributes(second, FILE_ATTRIBUTE_NORMAL);
    // Typing makes the window look at the file's attributes again. Changing them on disk alone
    // does not update the menu, which the next step depends on.
    Type(L"z");
    EXPECT_TRUE(Enabled(L"&Enregistrer"));
    EXPECT_FALSE(window.File().ReadOnly());

    // Made read-only again since the last keystroke: Save refuses, with its message.
    platform::SetAttributes(second, FILE_ATTRIBUTE_READONLY);
    prompts.AnswerMessage(MessageAnswer::Ok);
    // True means that the command ran, not that the file was saved. Save is still enabled from the
    // last keystroke, so the refusal has to come from the save itself.
    EXPECT_TRUE(window.Execute("FileSave"));
    EXPECT_EQ(prompts.Asked().back().text, "Impossible d'enregistrer les modifications dans \"" +
                                               platform::Narrow(second.wstring()) +
                                               "\" car le fichier est en lecture seule.");
    EXPECT_EQ(platform::ReadFileBytes(second), "deux\r\n");
    EXPECT_TRUE(window.Editor().IsModified());
    platform::SetAttributes(second, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MainWindowTest, SavePromptYesOnAReadOnlyFileDoesNotDiscardTheText) {
    const std::filesystem::path file = WriteFile("protege.bat", "un\r\n");
    platform::SetAttributes(file, FILE_ATTRIBUTE_READONLY);
    prompts.AnswerMessage(MessageAnswer::Ok);  // read-only warning
    window.OpenStartupFile(file.wstring());
    Type(L"a");
    // Yes cannot be carried out on this file, so New must give up and keep both the text and the
    // file name, as it does when Save As is cancelled.
    prompts.AnswerMessage(MessageAnswer::Yes);

    window.Execute("FileNew");

    EXPECT_EQ(window.Editor().Text(), "aun");
    EXPECT_EQ(platform::ToWide(window.File().DisplayName()), file.wstring());
}

TEST_F(MainWindowTest, SaveOverAnExistingFileKeepsItsAttributes) {
    const std::filesystem::path file = WriteFile("cache.bat", "avant\r\n");
    // Windows refuses to recreate a hidden file with CREATE_ALWAYS unless the call passes the
    // hidden attribute too, so overwriting such a file needs more care than an ordinary one.
    platform::SetAttributes(file, FILE_ATTRIBUTE_HIDDEN);
    window.OpenStartupFile(file.wstring());
    Type(L"+");

    window.Execute("FileSave");

    EXPECT_EQ(platform::ReadFileBytes(file), "+avant\r\n");
    // Only the hidden bit is tested, as writing a file may set others, such as the archive bit.
    EXPECT_NE(platform::GetAttributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_FALSE(window.Editor().IsModified());
}

TEST_F(MainWindowTest, MenuItemsShowCaptionsAndShortcuts) {
    const HMENU bar = ::GetMenu(window.Handle());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(MenuText(bar, 0), L"&Fichier");
    EXPECT_EQ(MenuText(bar, 1), L"&Edition");

    const HMENU file = ::GetSubMenu(bar, 0);
    // Captions of a popup are read from its parent menu, its items from the popup handle itself.
    const HMENU fileNew = ::GetSubMenu(file, 0);
    EXPECT_EQ(MenuText(file, 0), L"&Nouveau...");
    EXPECT_EQ(MenuText(fileNew, 0), L"&Nouveau Batch vierge\tCtrl+N");
    EXPECT_EQ(MenuText(fileNew, 2), L"&Autres...");
    // Positions count separators too, written here as empty strings. Adding or removing an entry
    // shifts the ones after it, including the submenu positions used below.
    const std::vector<std::wstring> fileItems = {L"&Nouveau...",
                                                 L"",
                                                 L"&Ouvrir...\tCtrl+O",
                                                 L"",
                                                 L"&Enregistrer\tCtrl+S",
                                                 L"Enregistrer &sous...",
                                                 L"",
                                                 L"I&mporter",
                                                 L"E&xporter",
                                                 L"",
                                                 L"&Compiler...\tCtrl+F9",
                                                 L"",
                                                 L"Nouvelle in&stance...",
                                                 L"",
                                                 L"&Imprimer...\tCtrl+P",
                                                 L"Configuration de l'imprimante...",
                                                 L"Apercu avant impression",
                                                 L"",
                                                 L"&Quitter"};
    // Must be fatal: the loop runs over the menu's own count, and a longer menu would index past
    // the end of the list.
    ASSERT_EQ(::GetMenuItemCount(file), static_cast<int>(fileItems.size()));
    for (int position = 0; position < ::GetMenuItemCount(file); ++position)
        EXPECT_EQ(MenuText(file, position), fileItems[static_cast<std::size_t>(position)]) << "position " << position;
    // The positions are those of the list above: 7 is "I&mporter" and 8 is "E&xporter".
    const struct {
        int position;
        std::vector<std::wstring> items;
    } submenus[] = {
        {7, {L"Version &pr\u00E9c\u00E9dente", L"Copie de &sauvegrade..."}},
        {8,
         {L"Fichier &HTML (Internet)...", L"Fichier &RTF (Texte mis en forme)...", L"",
          L"Exporter comme ancienne version...", L"", L"Copie de &sauvegarde..."}},
    };
    for (const auto& submenu : submenus) {
        const HMENU menu = ::GetSubMenu(file, submenu.position);
        ASSERT_EQ(::GetMenuItemCount(menu), static_cast<int>(submenu.items.size()));
        for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
            EXPECT_EQ(MenuText(menu, position), submenu.items[static_cast<std::size_t>(position)]);
    }

    const HMENU edit = ::GetSubMenu(bar, 1);
    const std::vector<std::wstring> editItems = {L"&D\u00E9faire\tCtrl+Z",
                                                 L"&Refaire\tMaj+Ctrl+Z",
                                                 L"",
                                                 L"Selectionner tout\tCtrl+A",
                                                 L"",
                                                 L"Cou&per\tCtrl+X",
                                                 L"&Copier\tCtrl+C",
                                                 L"Co&ller\tCtrl+V",
                                                 L"",
                                                 L"S&upprimer\tSuppr",
                                                 L"",
                                                 L"Param\u00E8tres..."};
    // Fatal for the same reason as in the File menu.
    ASSERT_EQ(::GetMenuItemCount(edit), static_cast<int>(editItems.size()));
    for (int position = 0; position < ::GetMenuItemCount(edit); ++position)
        EXPECT_EQ(MenuText(edit, position), editItems[static_cast<std::size_t>(position)]) << "position " << position;
}

TEST_F(MainWindowTest, CutAndCopyFollowTheSelection) {
    Type(L"abc");
    EXPECT_FALSE(Enabled(L"Cou&per"));
    EXPECT_FALSE(Enabled(L"&Copier"));
    // Delete does not need a selection, unlike Cut and Copy, because without one it acts on the
    // character at the caret.
    EXPECT_TRUE(Enabled(L"S&upprimer"));
    EXPECT_TRUE(Enabled(L"Selectionner tout"));

    window.Editor().SelectAll();
    EXPECT_TRUE(Enabled(L"Cou&per"));
    EXPECT_TRUE(Enabled(L"&Copier"));
}

TEST_F(MainWindowTest, EditDeleteWithoutSelectionDeletesTheNextCharacter) {
    window.Editor().LoadText("abc");
    // Column 2 lies between "a" and "b", so the character deleted is "b".
    window.Editor().SetCaret(1, 2);
    window.Execute("EditDelete");
    EXPECT_EQ(window.Editor().Text(), "ac");
}

TEST_F(MainWindowTest, ClearKeyIsTakenByTheWindowAndOtherKeysPass) {
    // A true result means that the window has used up the message and a loop must not dispatch it.
    // The last case has the same key but no target window, which shows that the key alone is not
    // enough.
    MSG clear{window.Editor().Handle(), WM_KEYDOWN, VK_CLEAR, 0, 0, {}};
    EXPECT_TRUE(window.PreTranslateMessage(clear));
    MSG letter{window.Editor().Handle(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(window.PreTranslateMessage(letter));
    MSG elsewhere{nullptr, WM_KEYDOWN, VK_CLEAR, 0, 0, {}};
    EXPECT_FALSE(window.PreTranslateMessage(elsewhere));
}

// A toolbar button runs the same command as the menu item of that caption.
TEST_F(MainWindowTest, ToolbarButtonsRunTheCommandsOfTheirMenuItems) {
    struct Case {
        const wchar_t* toolbar;
        std::vector<std::wstring> captions;  // of the menu items, "-" for a separator
    };
    // Captions stand here without the tab and shortcut that the menu text carries.
    const Case cases[] = {
        {L"Standard", {L"&Nouveau Batch vierge", L"&Ouvrir...", L"&Enregistrer", L"&Imprimer..."}},
        {L"Edition", {L"&D\u00E9faire", L"&Refaire", L"-", L"Cou&per", L"&Copier", L"Co&ller"}},
        {L"Assistants",
         {L"Cr\u00E9ateur de &copies...", L"Cr\u00E9ateur de &bordure...", L"Assistant d'entr\u00E9e c&lavier...",
          L"Assistant de conversion en noms &courts...", L"Assistant affichage de &texte"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.toolbar);
        const HWND toolbar = wine_test::FindToolbar(window.Handle(), test.toolbar);
        // TB_BUTTONCOUNT counts separators as buttons, so each "-" keeps the indexes of both lists
        // in step.
        ASSERT_EQ(::SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0), static_cast<LRESULT>(test.captions.size()));
        for (std::size_t index = 0; index < test.captions.size(); ++index) {
            TBBUTTON button{};
            ::SendMessageW(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
            if (test.captions[index] == L"-") {
                EXPECT_NE(button.fsStyle & BTNS_SEP, 0) << "index " << index;
                continue;
            }
            // The fatal check below guards the use of the optional; a caption missing from the
            // menu ends the test there.
            const auto item = wine_test::FindMenuItem(::GetMenu(window.Handle()), test.captions[index]);
            ASSERT_TRUE(item.has_value()) << "index " << index;
            // Toolbar buttons and menu items both report their command by id, so equal ids are
            // enough to show that they start the same command. No button is pressed here.
            EXPECT_EQ(static_cast<UINT>(button.idCommand), ::GetMenuItemID(item->menu, item->position))
                << "index " << index;
        }
    }
}

TEST_F(MainWindowTest, ErrorLineIsDrawnWhiteOnMaroonUntilTheNextEdit) {
    window.Editor().LoadText("un\r\ndeux\r\ntrois");
    window.SetErrorLine(2);

    // Asks for the colors through the editor's events instead of painting and reading pixels.
    // Lines are counted from 1, so this is the line "deux".
    const editor::LineColors errorColors = window.Editor().Events().specialLineColors(2);
    EXPECT_EQ(errorColors.background, RGB(128, 0, 0));
    EXPECT_EQ(errorColors.foreground, RGB(255, 255, 255));
    // A line without special colors has an empty background, not a default color value.
    EXPECT_FALSE(window.Editor().Events().specialLineColors(1).background.has_value());

    Type(L"x");
    EXPECT_FALSE(window.Editor().Events().specialLineColors(2).background.has_value());
}

TEST_F(MainWindowTest, CloseIsRefusedWhenTheSavePromptIsCancelled) {
    Type(L"x");
    // The queued answer must be there before WM_CLOSE is sent, as the prompt comes up inside that
    // call.
    prompts.AnswerMessage(MessageAnswer::Cancel);
    ::SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(::IsWindow(window.Handle()));

    // The cancelled close left the document modified, so closing again asks again. No lets the
    // window be destroyed before SendMessageW returns.
    prompts.AnswerMessage(MessageAnswer::No);
    ::SendMessageW(window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window.Handle()));
    // The window's destruction asked the loop to end; the test has no loop, so take the request away.
    MSG quit;
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

TEST_F(MainWindowTest, StartupFileThatDoesNotExistKeepsTheUntitledTitle) {
    const std::filesystem::path missing = folder.Path() / "manquant.bat";
    // The missing path is kept as the document's display name, while the title goes on showing an
    // unsaved document. The two therefore differ, unlike for a file that was loaded.
    window.OpenStartupFile(missing.wstring());
    EXPECT_EQ(Title(), kUntitledTitle);
    EXPECT_EQ(platform::ToWide(window.File().DisplayName()), missing.wstring());

    // Save asks for a name, as the file does not exist.
    Type(L"a");
    // Cancels the dialog, so the test creates no file.
    prompts.AnswerSaveFile(std::nullopt);
    window.Execute("FileSave");
    EXPECT_EQ(prompts.Asked().back().prompt, PromptKind::SaveFile);
}

}  // namespace
}  // namespace quillon::app
