// The new items gallery through its controls: a template as a new untitled document, the user's own files kept in
// "persolist.dat" (one that no longer exists included), the new batch wizard from the gallery, and the plug-in
// folder with a good, a broken and an incomplete library.

#include <gtest/gtest.h>

#include "codegen/core/templates.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/wine/newitems/new_items_fixture.h"

namespace quillon::wizards::test {
namespace {

using W = TWndNewItems;

// The page as a click on its tab would show it.
void ShowPage(HWND dialog, int page) {
    // Selecting a tab by message raises no TCN_SELCHANGE, so this only moves the tab; the
    // notification sent below is what makes the dialog switch pages.
    const HWND tabs = ControlOf(dialog, W::kPagesId);
    ::SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR header{tabs, W::kPagesId, static_cast<UINT>(TCN_SELCHANGE)};
    ::SendMessageW(dialog, WM_NOTIFY, W::kPagesId, reinterpret_cast<LPARAM>(&header));
}

// Selects an entry by its zero-based position and gives it the focus too, as a click would.
void SelectEntry(HWND dialog, int listId, int index) {
    LVITEMW item{};
    // Only the bits named in the mask are changed, so both must appear here as well as in the
    // state.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(ControlOf(dialog, listId), LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
}

// Sends the dialog the notification that the list raises on a double click. No mouse is involved,
// so the entry must have been selected beforehand.
void DoubleClick(HWND dialog, int listId) {
    NMHDR header{ControlOf(dialog, listId), static_cast<UINT_PTR>(listId), static_cast<UINT>(NM_DBLCLK)};
    ::SendMessageW(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&header));
}

// Reads the labels in list order. It works on a page that is not showing, since the list answers
// messages while hidden.
std::vector<std::wstring> Entries(HWND dialog, int listId) {
    const HWND list = ControlOf(dialog, listId);
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        wchar_t text[260] = {};
        // The zeroed item leaves iSubItem at 0, which asks for the label itself.
        LVITEMW item{};
        item.pszText = text;
        item.cchTextMax = 260;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        entries.emplace_back(text);
    }
    return entries;
}

class GalleryTest : public NewItemsFixture {
protected:
    // The same folder is handed to the commands by the fixture, so this is the list that the
    // gallery reads and writes.
    std::filesystem::path ListFile() const { return programFolder.Path() / L"persolist.dat"; }
};

TEST_F(GalleryTest, TemplateStartsANewUntitledUnmodifiedDocument) {
    host.editor.LoadText("ancien texte");
    // Starting from modified text makes the unmodified state at the end a result of the template
    // and not a leftover.
    host.editor.SetModified(true);
    Run("FileOthers", {[](HWND dialog) {
            EXPECT_EQ(TextOf(dialog), L"Nouveaux éléments");
            // Both lists are already filled while the first page shows. The order matters, as the
            // tests select entries by position.
            EXPECT_EQ(Entries(dialog, W::kNewListId),
                      (std::vector<std::wstring>{L"Batch Vierge", L"Batch Windows 95/98/Me", L"Batch Windows NT",
                                                 L"Assistant nouveau Batch"}));
            EXPECT_EQ(Entries(dialog, W::kTemplateListId),
                      (std::vector<std::wstring>{L"Batch Standard", L"Batch avec commentaires",
                                                 L"Batch nécessitant un paramètre", L"Environnement étendu",
                                                 L"Sauvegarde de répertoire", L"Routines de débogage"}));
            // Nothing chosen: OK leaves the gallery open.
            Click(dialog, W::kOkId);
            ShowPage(dialog, 1);
            EXPECT_TRUE(::IsWindowVisible(ControlOf(dialog, W::kTemplateListId)));
            EXPECT_FALSE(::IsWindowVisible(ControlOf(dialog, W::kNewListId)));
            // Entry 0 is "Batch Standard", the template whose lines are compared below.
            SelectEntry(dialog, W::kTemplateListId, 0);
            // The double click acts as OK and closes the gallery, so this step needs no closing
            // click.
            DoubleClick(dialog, W::kTemplateListId);
        }});
    std::string expected;
    for (const std::string& line : codegen::TemplateLines(codegen::TemplateId::kStandard))
        expected += line + "\r\n";
    EXPECT_EQ(host.editor.Document().LineCount(), 8u);
    // The saved bytes end each line with \r\n, the last one included, which is why the loop above
    // adds it to every line.
    EXPECT_EQ(host.editor.Document().SaveBytes(), expected);
    EXPECT_TRUE(host.file.IsUntitled());
    EXPECT_FALSE(host.editor.IsModified());
    // Missing before, the list is written (empty) at closing; the plug-in folder is made at opening.
    EXPECT_EQ(platform::ReadFileBytes(ListFile()), "");
    EXPECT_TRUE(platform::FolderExists(programFolder.Path() / L"Plugins"));
}

TEST_F(GalleryTest, CancelledFolderBackupLeavesTheGalleryOpenOnAnEmptyUntitledDocument) {
    const std::filesystem::path open = programFolder.Path() / L"ouvert.bat";
    platform::WriteFileBytes(open, "echo garde\r\n");
    ASSERT_TRUE(host.LoadDocument(open));
    // No folder is given, which stands for the user cancelling the choice.
    host.prompts.AnswerFolder(std::nullopt);
    Run("FileOthers", {[&](HWND dialog) {
            ShowPage(dialog, 1);
            // Entry 4 is "Sauvegarde de répertoire", the template that asks for its folders first.
            SelectEntry(dialog, W::kTemplateListId, 4);
            Click(dialog, W::kOkId);
            EXPECT_EQ(wine_test::FindOpenDialog(), dialog) << "the gallery stays open";
            // The open document has already been replaced when the folder is asked for; cancelling
            // does not bring it back.
            EXPECT_TRUE(host.file.IsUntitled());
            EXPECT_EQ(host.editor.Text(), "");
            // The gallery is still open, so the step has to close it or the command would not
            // return.
            Click(dialog, W::kCancelId);
        }});
    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    EXPECT_EQ(host.prompts.Asked()[0].text,
              "Veuillez indiquer le dossier source, depuis lequel les fichiers seront copiés :");
    // Only the editor was emptied; the file that had been open keeps its content on disk.
    EXPECT_EQ(platform::ReadFileBytes(open), "echo garde\r\n");
}

TEST_F(GalleryTest, UserFilesAreAddedRemovedCopiedAndAMissingOneIsDropped) {
    const std::filesystem::path kept = programFolder.Path() / L"sauve.bat";
    // This file is never written: it is the entry whose file no longer exists.
    const std::filesystem::path gone = programFolder.Path() / L"parti.bat";
    const std::filesystem::path added = programFolder.Path() / L"ajout.cmd";
    platform::WriteFileBytes(kept, "echo sauve\r\n");
    platform::WriteFileBytes(added, "echo ajout\r\n");
    platform::WriteFileBytes(
        ListFile(), platform::NarrowAnsi(kept.wstring()) + "\r\n" + platform::NarrowAnsi(gone.wstring()) + "\r\n");
    // The answers are queued ahead because the prompts come up while the step is running: the path
    // for the Add button, then OK for the message about the missing file.
    host.prompts.AnswerOpenFile(added);
    host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    Run("FileOthers", {[&](HWND dialog) {
            ShowPage(dialog, 2);
            // The list shows what persolist.dat names without dropping the missing file, which is
            // noticed only when it is chosen.
            EXPECT_EQ(Entries(dialog, W::kUserListId), (std::vector<std::wstring>{L"sauve.bat", L"parti.bat"}));
            EXPECT_TRUE(Checked(dialog, W::kCopyId));
            EXPECT_EQ(TextOf(ControlOf(dialog, W::kOriginalId)), L"Ouvrir l'original");
            Click(dialog, W::kRemoveId);  // nothing selected: a beep, nothing removed
            Click(dialog, W::kAddId);
            EXPECT_EQ(Entries(dialog, W::kUserListId),
                      (std::vector<std::wstring>{L"sauve.bat", L"parti.bat", L"ajout.cmd"}));
            // Position 1 is parti.bat, the missing one.
            SelectEntry(dialog, W::kUserListId, 1);
            Click(dialog, W::kOkId);
            // Still open, without the missing file, on an empty untitled document.
            EXPECT_EQ(Entries(dialog, W::kUserListId), (std::vector<std::wstring>{L"sauve.bat", L"ajout.cmd"}));
            // An empty document still counts one line, which is empty.
            EXPECT_EQ(host.editor.Document().LineCount(), 1u);
            EXPECT_EQ(host.editor.Document().Line(0), "");
            // Positions have closed up after the removal: 0 is sauve.bat and 1 is now ajout.cmd.
            SelectEntry(dialog, W::kUserListId, 0);
            Click(dialog, W::kOkId);
        }});
    ASSERT_EQ(MessagesAsked().size(), 1u);
    EXPECT_EQ(MessagesAsked()[0],
              "Impossible de continuer, car \"" + platform::Narrow(gone.wstring()) + "\" n'existe pas.");
    // The open dialog came first, from the Add button; the message about the missing file came
    // second.
    const ui::AskedQuestion& open = host.prompts.Asked()[0];
    EXPECT_EQ(open.text,
              "Fichier Batch (*.bat)|*.bat|Fichiers de commande Windows NT (*.cmd)|*.cmd|Tous les fichiers "
              "(*.*)|*.*");
    EXPECT_EQ(host.editor.Document().Line(0), "echo sauve");
    // The content came in as a copy, so the document does not carry the name sauve.bat.
    EXPECT_TRUE(host.file.IsUntitled());
    EXPECT_FALSE(host.editor.IsModified());
    // Closing the gallery writes the list back in its shown order: the missing file is gone and
    // the added one is last.
    EXPECT_EQ(platform::ReadFileBytes(ListFile()),
              platform::NarrowAnsi(kept.wstring()) + "\r\n" + platform::NarrowAnsi(added.wstring()) + "\r\n");
}

TEST_F(GalleryTest, NewBatchWizardFromTheGallery) {
    // Two steps for two dialogs: the first drives the gallery, the second the wizard that its OK
    // opens.
    Run("FileOthers", {[](HWND dialog) {
                           // Entry 3 of the first page is "Assistant nouveau Batch".
                           SelectEntry(dialog, W::kNewListId, 3);
                           Click(dialog, W::kOkId);
                       },
                       [](HWND wizard) {
                           EXPECT_EQ(TextOf(wizard), L"Assistant nouveau batch");
                           Click(wizard, TfrmNewBatch::kCreateId);
                       }});
    EXPECT_EQ(host.editor.Document().Line(0), "@echo off");
    // The last line shows that the whole skeleton arrived, not just its beginning.
    EXPECT_EQ(host.editor.Document().Line(host.editor.Document().LineCount() - 1),
              "REM ---- Entrez votre code ici ----");
    EXPECT_TRUE(host.file.IsUntitled());
    EXPECT_FALSE(host.editor.IsModified());
    // Neither the wizard nor the gallery behind it remains open.
    EXPECT_EQ(wine_test::FindOpenDialog(), nullptr);
}

TEST_F(GalleryTest, PluginFolderKeepsTheGoodLibraryAndNamesTheOthers) {
    const std::filesystem::path plugins = programFolder.Path() / L"Plugins";
    // The gallery would make this folder itself, but the libraries must be there before it opens
    // and loads them.
    std::filesystem::create_directories(plugins);
    std::filesystem::copy_file(GOOD_PLUGIN, plugins / L"bon.dll");
    std::filesystem::copy_file(BROKEN_PLUGIN, plugins / L"casse.dll");
    // A real library without the entry point.
    std::filesystem::copy_file(std::filesystem::path(QUILLON_PROGRAM_FOLDER) / L"KyrQl60.dll",
                               plugins / L"incomplet.dll");
    // One answer for each of the two libraries that raise a message; bon.dll raises none.
    for (int answer = 0; answer < 2; ++answer)
        host.prompts.AnswerMessage(ui::MessageAnswer::Ok);

    // The gallery opens all the same.
    Run("FileOthers", {[](HWND dialog) {
            EXPECT_EQ(TextOf(dialog), L"Nouveaux éléments");
            Click(dialog, W::kCancelId);
        }});
    std::vector<std::string> messages = MessagesAsked();
    // Sorted so that the test does not depend on the order in which the folder's files are met.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Impossible de charger la DLL \"casse.dll\". Ce plug-in est ignoré.",
                            "Impossible de charger le plug-in \"incomplet.dll\". Methode InitializePlugin non trouvée.",
                        }));
    // Two out of three: casse.dll could not be loaded at all, while incomplet.dll was loaded and
    // still counts although its entry point was not found.
    EXPECT_EQ(commands.LoadedPluginCount(), 2u);
}

}  // namespace
}  // namespace quillon::wizards::test
