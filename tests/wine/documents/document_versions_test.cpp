// The previous version kept beside the document, the backup copies and the HTML and RTF exports, on the fake host.

#include <windows.h>

#include <richedit.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "documents/core/document_settings.h"
#include "documents/document_commands.h"
#include "platform/files.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::documents {
namespace {

// Wine shows every file with the archive bit, whatever was set.
DWORD Attributes(const std::filesystem::path& path) {
    // A hidden file may read as 0x22, hidden plus archive. Clearing the archive bit leaves 0x02,
    // which the tests compare with FILE_ATTRIBUTE_HIDDEN alone.
    return platform::GetAttributes(path) & ~static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE);
}

// The source that ReadRtf hands out piece by piece. `bytes` is only a view, so the string behind
// it must outlive the streaming; `read` is how much has been given so far and does not exceed its
// size.
struct RtfSource {
    std::string_view bytes;
    std::size_t read = 0;
};

// The rich edit control calls this repeatedly until it reports 0 bytes. The return value is an
// error code, so 0 means to carry on.
DWORD CALLBACK ReadRtf(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    auto& source = *reinterpret_cast<RtfSource*>(cookie);
    // The smaller of the room in the buffer and what is left. With 100 bytes left and room for
    // 4096 it gives 100, and the next call gives 0, which ends the stream.
    const std::size_t count = std::min(static_cast<std::size_t>(size), source.bytes.size() - source.read);
    std::memcpy(buffer, source.bytes.data() + source.read, count);
    source.read += count;
    *done = static_cast<LONG>(count);
    return 0;
}

class DocumentVersionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.Attach(documents_)); }
    // Runs before the members are destroyed, so the attributes are reset while the folder still
    // exists. Windows refuses to delete a read-only file, such as the one the failed write test
    // leaves.
    ~DocumentVersionsTest() override {
        host_.Destroy();
        // The folder goes whatever attributes the test left on its files.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    void Type(const std::wstring& text) {
        for (const wchar_t character : text)
            ::SendMessageW(host_.editor.Handle(), WM_CHAR, character, 0);
    }
    std::filesystem::path Load(const std::string& name, const std::string& bytes) {
        const std::filesystem::path file = folder_.Path() / name;
        platform::WriteFileBytes(file, bytes);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(documents_.LoadDocument(file));
        return file;
    }
    std::string Text() const { return host_.editor.Document().SaveBytes(); }
    // Written to the settings store after `documents_` was built; the next save must take it into
    // account.
    void PreserveOldVersions() { host_.store.Write(kPreserveOldVersionSetting, true); }
    // The enabled states are brought up to date by BeforeMenuShown, so it has to run first;
    // otherwise the answer could date from an earlier state of the document.
    bool Enabled(const char* name) {
        documents_.BeforeMenuShown();
        return host_.actions.Get(name).enabled;
    }

    wine_test::TemporaryFolder folder_;
    wine_test::FakeHost host_;
    DocumentCommands documents_{host_, folder_.Path()};
};

TEST_F(DocumentVersionsTest, EachSaveKeepsThePreviousSavedStateHiddenBesideTheFile) {
    const std::filesystem::path file = Load("essai.bat", "v0\r\n");
    // The previous version's name puts "~" in front of the extension: essai.bat gives essai.~bat,
    // and a name without extension such as "bloque" gives "bloque.~".
    const std::filesystem::path preserved = folder_.Path() / "essai.~bat";
    Type(L"1");
    documents_.FileSave();
    EXPECT_FALSE(platform::FileExists(preserved)) << "only while preserveOldVer is on";

    PreserveOldVersions();
    Type(L"2");
    documents_.FileSave();
    // The caret stays behind the typed digits, so the saves write "1v0", "12v0" and "123v0" in
    // turn. Each one keeps what the file held just before it.
    EXPECT_EQ(platform::ReadFileBytes(preserved), "1v0\r\n");
    Type(L"3");
    documents_.FileSave();
    EXPECT_EQ(platform::ReadFileBytes(file), "123v0\r\n");
    EXPECT_EQ(platform::ReadFileBytes(preserved), "12v0\r\n") << "one level: the last save but one";
    EXPECT_EQ(Attributes(preserved), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(host_.prompts.Asked().empty());

    // Loaded back under the current name and unmodified; saving it exchanges the two versions.
    documents_.FileLoadOldVersion();
    EXPECT_EQ(Text(), "12v0\r\n");
    EXPECT_FALSE(host_.editor.IsModified());
    EXPECT_EQ(host_.File().Path(), file);
    // The document is unmodified, yet Save must write. The file's "123v0" moves to the previous
    // version and the "12v0" in the editor takes its place, so nothing is lost and a second round
    // could undo it.
    documents_.FileSave();
    EXPECT_EQ(platform::ReadFileBytes(file), "12v0\r\n");
    EXPECT_EQ(platform::ReadFileBytes(preserved), "123v0\r\n");
}

TEST_F(DocumentVersionsTest, AFailedWriteLeavesTheOldContentAndAFailedCopyStillSaves) {
    PreserveOldVersions();
    Load("en cours.bat", "texte\r\n");
    Type(L"+");
    const std::filesystem::path target = folder_.Path() / "cible.bat";
    platform::WriteFileBytes(target, "ancien\r\n");
    // A read-only target makes the write itself fail, while a copy beside it can still be created.
    platform::SetAttributes(target, FILE_ATTRIBUTE_READONLY);
    // The answers are queued in the order they are used: first the file name for Save As, then OK
    // for the error message.
    host_.prompts.AnswerSaveFile(target);
    host_.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    documents_.FileSaveAs();
    EXPECT_EQ(host_.prompts.Asked().back().messageKind, ui::MessageKind::Error);
    EXPECT_EQ(platform::ReadFileBytes(target), "ancien\r\n");
    // The previous version was already made when the write failed, which shows the order: copy
    // first, then write.
    EXPECT_EQ(platform::ReadFileBytes(folder_.Path() / "cible.~bat"), "ancien\r\n");
    EXPECT_TRUE(host_.editor.IsModified());

    // A folder in the previous version's place: the user is warned and the document is saved all the same.
    const std::filesystem::path file = Load("bloque", "avant\r\n");
    // A directory already has the name that the copy needs, so the copy cannot be written there.
    // Unlike a failed write, this gives only a warning.
    std::filesystem::create_directory(folder_.Path() / "bloque.~");
    Type(L"+");
    host_.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    documents_.FileSave();
    EXPECT_EQ(host_.prompts.Asked().back().messageKind, ui::MessageKind::Warning);
    EXPECT_EQ(host_.prompts.Asked().back().text,
              "Impossible de conserver la version précédente du fichier \"" + file.string() + "\" sous \"" +
                  (folder_.Path() / "bloque.~").string() + "\". Le fichier va tout de même être enregistré.");
    EXPECT_EQ(platform::ReadFileBytes(file), "+avant\r\n");
    EXPECT_FALSE(host_.editor.IsModified());
}

TEST_F(DocumentVersionsTest, ExportAsOldVersionCopiesTheSavedFileNotTheEdits) {
    EXPECT_FALSE(Enabled("FileExportOld")) << "untitled";
    EXPECT_FALSE(Enabled("FileLoadOldVersion"));
    const std::filesystem::path file = Load("essai.cmd", "sur le disque\r\n");
    EXPECT_TRUE(Enabled("FileExportOld"));
    // A named document is not enough for this command: it becomes available once the previous
    // version exists, as the check after the export shows.
    EXPECT_FALSE(Enabled("FileLoadOldVersion"));

    Type(L"modifié ");
    documents_.FileExportOld();
    const std::filesystem::path preserved = folder_.Path() / "essai.~cmd";
    // The export copies the file on disk, so the typed word is missing from it and the document
    // remains modified.
    EXPECT_EQ(platform::ReadFileBytes(preserved), "sur le disque\r\n");
    EXPECT_EQ(Attributes(preserved), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_TRUE(host_.editor.IsModified());
    EXPECT_TRUE(Enabled("FileLoadOldVersion"));

    // Again, over the hidden copy.
    platform::WriteFileBytes(file, "deuxième\r\n");
    // Windows refuses to recreate a hidden file unless the hidden attribute is passed again, which
    // makes the second export a case of its own. The new bytes were written behind the editor's
    // back and must still be the ones copied.
    documents_.FileExportOld();
    EXPECT_EQ(platform::ReadFileBytes(preserved), "deuxième\r\n");
}

TEST_F(DocumentVersionsTest, WithoutPreviousVersionTheEditorIsLeftAlone) {
    const std::filesystem::path file = Load("seul.bat", "seul\r\n");
    Type(L"+");
    host_.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    documents_.FileLoadOldVersion();
    ASSERT_EQ(host_.prompts.Asked().size(), 1u);
    EXPECT_EQ(host_.prompts.Asked()[0].text, (folder_.Path() / "seul.~bat").string() + " non trouvé !");
    EXPECT_EQ(Text(), "+seul\r\n");
    EXPECT_TRUE(host_.editor.IsModified());
}

TEST_F(DocumentVersionsTest, BackupsGoAnywhereAndComeBackIntoTheCurrentDocument) {
    const std::filesystem::path file = Load("essai.bat", "original\r\n");
    Type(L"+");
    const std::filesystem::path backup = folder_.Path() / "copie.bak";
    host_.prompts.AnswerSaveFile(backup);
    documents_.FileExportBak();
    // Unlike the old version export, a backup takes the text in the editor, edits included. It is
    // not a save: the modified state and the current name stay as they were.
    EXPECT_EQ(platform::ReadFileBytes(backup), "+original\r\n");
    EXPECT_EQ(host_.prompts.Asked().back().text, "Fichiers Backup (*.bak)|*.bak|Tous les fichiers (*.*)|*.*");
    EXPECT_TRUE(host_.editor.IsModified());
    EXPECT_EQ(host_.File().Path(), file);

    // The save prompt was answered No: the backup's text comes in, the document stays modified under its name.
    platform::WriteFileBytes(backup, "sauvegarde\r\n");
    // No value stands for a cancelled file dialog, after which the text must be unchanged.
    host_.prompts.AnswerOpenFile(std::nullopt);
    documents_.FileImportBak();
    EXPECT_EQ(Text(), "+original\r\n");
    host_.prompts.AnswerOpenFile(backup);
    documents_.FileImportBak();
    EXPECT_EQ(host_.prompts.Asked().back().text, "Fichiers Backup (*.bak)|*.bak|Tous les fichiers (*.*)|*.*");
    EXPECT_EQ(Text(), "sauvegarde\r\n");
    EXPECT_TRUE(host_.editor.IsModified());
    EXPECT_EQ(host_.File().Path(), file);
    EXPECT_EQ(platform::ReadFileBytes(file), "original\r\n");

    // An unmodified document stays unmodified: a later Save still writes the imported text over the file.
    documents_.FileSave();
    ASSERT_FALSE(host_.editor.IsModified());
    platform::WriteFileBytes(backup, "autre\r\n");
    host_.prompts.AnswerOpenFile(backup);
    documents_.FileImportBak();
    EXPECT_EQ(Text(), "autre\r\n");
    // Importing keeps the modified state it finds, whether set or clear. The editor now differs
    // from the file although it reads as unmodified, so the save that follows must not be skipped.
    EXPECT_FALSE(host_.editor.IsModified());
    documents_.FileSave();
    EXPECT_EQ(platform::ReadFileBytes(file), "autre\r\n");
}

TEST_F(DocumentVersionsTest, ExportsWriteTheChosenFileAndLeaveTheDocumentAsItIs) {
    // "rem" makes the line a comment, and the rest holds the characters that HTML must escape,
    // plus a letter outside ASCII.
    Type(L"rem <é> & \"x\"");
    const std::filesystem::path page = folder_.Path() / "page.html";
    host_.prompts.AnswerSaveFile(page);
    // The file is chosen first and the title is asked second. Cancelling the title must leave no
    // file behind, not even an empty one.
    host_.prompts.AnswerInput(std::nullopt);
    documents_.FileExportHtml();
    EXPECT_FALSE(platform::FileExists(page)) << "cancelled title";
    const ui::AskedQuestion& box = host_.prompts.Asked().back();
    EXPECT_EQ(box.caption, "Titre de la page");
    EXPECT_EQ(box.text, "Inscrivez le titre du document :");
    EXPECT_EQ(box.initial, "Fichier non enregistré");
    EXPECT_EQ(host_.prompts.Asked().front().text,
              "Page Web HTML (*.html;*.htm)|*.html;*.htm|Tous les fichiers (*.*)|*.*");

    host_.prompts.AnswerSaveFile(page);
    host_.prompts.AnswerInput("Mon batch é");
    documents_.FileExportHtml();
    const std::string html = platform::ReadFileBytes(page);
    // The accented letter is expected as the single byte E9, its Windows-1252 code, and not as the
    // two bytes of UTF-8.
    EXPECT_NE(html.find("<title>Mon batch \xE9</title>"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"comment\">rem &lt;\xE9&gt; &amp; &quot;x&quot;</span>"), std::string::npos)
        << html;

    const std::filesystem::path rtf = folder_.Path() / "texte.rtf";
    host_.prompts.AnswerSaveFile(rtf);
    documents_.FileExportRtf();
    EXPECT_EQ(host_.prompts.Asked().back().text, "Fichier texte formaté (*.rtf)|*.rtf|Tous les fichiers (*.*)|*.*");
    const std::string text = platform::ReadFileBytes(rtf);
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with this header.
    EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    // In RTF the accented letter becomes the escape \'e9, while "<", "&" and the quotes stand as
    // they are; \cf2 selects the second entry of the colour table.
    EXPECT_NE(text.find("{\\cf2 rem <\\'e9> & \"x\"}}"), std::string::npos) << text;

    EXPECT_TRUE(host_.File().IsUntitled());
    EXPECT_TRUE(host_.editor.IsModified());

    // The system's own rich text control reads it back: the letters, the comment's colour and the editor's font.
    const HMODULE richEditLibrary = ::LoadLibraryW(L"riched20.dll");
    ASSERT_NE(richEditLibrary, nullptr);
    const HWND richEdit = ::CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_CHILD | ES_MULTILINE, 0, 0, 200, 50,
                                            host_.Handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(richEdit, nullptr);
    // The source can live on the stack because EM_STREAMIN returns only when the whole stream has
    // been read.
    RtfSource source{text};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &ReadRtf};
    ::SendMessageW(richEdit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    wchar_t shown[64] = {};
    ::GetWindowTextW(richEdit, shown, 64);
    EXPECT_STREQ(shown, L"rem <\u00E9> & \"x\"");
    ::SendMessageW(richEdit, EM_SETSEL, 0, 1);
    CHARFORMAT2W format{};
    // The control tells the versions of this structure apart by its size, so it must be set before
    // the message is sent. The format returned is that of the selection, here the first letter of
    // the comment.
    format.cbSize = sizeof(format);
    ::SendMessageW(richEdit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    EXPECT_EQ(format.crTextColor, RGB(0, 128, 0));
    EXPECT_STREQ(format.szFaceName, L"Courier New");
    ::DestroyWindow(richEdit);
    ::FreeLibrary(richEditLibrary);
}

}  // namespace
}  // namespace quillon::documents
