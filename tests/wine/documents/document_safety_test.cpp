// What keeps the user's text: a load that fails leaves the document whole, Save asks before replacing a file that
// changed on disk, and the recovery copy of a modified document is written, kept from other instances and offered
// back.

#include <windows.h>

#include <gtest/gtest.h>
#include <winioctl.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/ui/message.h"
#include "documents/core/recovery_copy.h"
#include "documents/document_commands.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::documents {
namespace {

using ui::MessageAnswer;
using wine_test::TemporaryFolder;

// A host whose next document replacement fails as an allocation of a very large text would.
class FailingLoadHost : public wine_test::FakeHost {
public:
    bool failNextLoad = false;
    void ReplaceDocument(const std::string& bytes, host::CurrentFile newFile) override {
        if (failNextLoad) {
            // Cleared before throwing, so only one replacement fails. The base class has not been
            // called at this point, and the fake host still holds the former document.
            failNextLoad = false;
            throw std::bad_alloc();
        }
        FakeHost::ReplaceDocument(bytes, std::move(newFile));
    }
};

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + platform::Narrow(path.native()) + "\"";
}

class DocumentSafetyTest : public ::testing::Test {
protected:
    // The commands are attached here and not in a constructor because ASSERT_TRUE returns from the
    // function it is in, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(host.Attach(commands)); }
    void TearDown() override { host.Destroy(); }

    std::filesystem::path WriteFile(const std::wstring& name, const std::string& bytes) {
        const std::filesystem::path path = folder.Path() / name;
        platform::WriteFileBytes(path, bytes);
        return path;
    }
    // Each character is sent and handled before the next one. After a load the caret is at the
    // start, so typing "x" into "garde" gives "xgarde".
    void Type(std::wstring_view text) {
        for (const wchar_t character : text)
            ::SendMessageW(host.editor.Handle(), WM_CHAR, character, 0);
    }
    std::vector<std::filesystem::path> RecoveryFiles() const {
        std::vector<std::filesystem::path> files;
        std::error_code ignored;
        // With the error_code, a recovery folder that cannot be opened gives an empty list instead
        // of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder.Path(), ignored))
            files.push_back(entry.path());
        return files;
    }

    TemporaryFolder folder{"safety"};
    TemporaryFolder recoveryFolder{"recovery"};
    FailingLoadHost host;
    // Declared last because it is built from the host and the two folders. Members are destroyed
    // in reverse order, so the commands go before what they refer to.
    DocumentCommands commands{host, folder.Path(), recoveryFolder.Path()};
};

TEST_F(DocumentSafetyTest, ALoadThatFailsLeavesTheDocumentWholeAndSaysWhy) {
    const std::filesystem::path current = WriteFile(L"courant.bat", "garde\r\n");
    ASSERT_TRUE(commands.LoadDocument(current));
    Type(L"x");

    // Larger than a document may be, without taking the room on the disk.
    const std::filesystem::path huge = WriteFile(L"\u00E9norme.bat", "");
    {
        // Opened with no sharing, so the file cannot be opened again until this handle closes. The
        // inner block closes it before LoadDocument is tried.
        const platform::KernelHandle file(
            ::CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // The result of the sparse request is not checked: where it is refused, the file still
        // gets its size and at worst takes the room. The byte count must be passed because the
        // call is not overlapped.
        DWORD ignored = 0;
        ::DeviceIoControl(file.get(), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
        LARGE_INTEGER size{};
        // 300 << 20 is 314,572,800 bytes, or 300 MiB. Moving the file pointer does not change the
        // size; SetEndOfFile then extends the file to that position.
        size.QuadPart = LONGLONG{300} << 20;
        ASSERT_TRUE(::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN));
        ASSERT_TRUE(::SetEndOfFile(file.get()));
    }
    const std::filesystem::path normal = WriteFile(L"normal.bat", "echo normal\r\n");
    // The two cases fail at different points, one on the file's size and the other inside
    // ReplaceDocument, yet must give the same message and leave the same state.
    const struct {
        const char* label;
        std::filesystem::path path;
        bool allocationFails;
    } cases[] = {
        {"a file above the documents' size", huge, false},
        {"the text's allocation failing", normal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        host.failNextLoad = c.allocationFails;
        host.prompts.AnswerMessage(MessageAnswer::Ok);

        EXPECT_FALSE(commands.LoadDocument(c.path));

        ASSERT_FALSE(host.prompts.Asked().empty());
        EXPECT_EQ(host.prompts.Asked().back().messageKind, ui::MessageKind::Error);
        EXPECT_EQ(host.prompts.Asked().back().text,
                  "Le fichier " + Quoted(c.path) +
                      " est trop volumineux pour \u00EAtre ouvert. Le document en cours n'a pas \u00E9t\u00E9 "
                      "modifi\u00E9.");
        // Text() comes without the final line break here, while the file's bytes keep theirs. The
        // typed "x" shows that the edits survived, not just the loaded text.
        EXPECT_EQ(host.editor.Text(), "xgarde");
        EXPECT_TRUE(host.editor.IsModified());
        EXPECT_EQ(host.File().Path(), current);
    }
    // One answer was queued for each case, so nothing left over means that each failed load showed
    // its message box.
    EXPECT_EQ(host.prompts.PendingAnswers(), 0u);
    EXPECT_EQ(platform::ReadFileBytes(current), "garde\r\n");
}

TEST_F(DocumentSafetyTest, SaveAsksBeforeReplacingAFileChangedOnDiskSinceItWasLoadedOrSaved) {
    const std::filesystem::path file = WriteFile(L"partag\u00E9.bat", "version 1\r\n");
    ASSERT_TRUE(commands.LoadDocument(file));
    Type(L"a");
    commands.FileSave();
    EXPECT_TRUE(host.prompts.Asked().empty()) << "an unchanged file is saved without a question";
    EXPECT_EQ(platform::ReadFileBytes(file), "aversion 1\r\n");

    // A second instance saves its own text meanwhile; then this one saves again.
    platform::ReplaceFileBytes(file, "l'autre instance\r\n");
    // The caret is still behind the "a" typed earlier, so the text becomes "abversion 1" and not
    // "baversion 1".
    Type(L"b");
    const std::string question = "Le fichier " + Quoted(file) +
                                 " a \u00E9t\u00E9 modifi\u00E9 en dehors de Quillon depuis son ouverture ou son "
                                 "dernier enregistrement. Voulez-vous le remplacer par le texte en cours ?";
    host.prompts.AnswerMessage(MessageAnswer::No);
    commands.FileSave();
    // Exactly one question so far: the first save asked nothing, and this one asked once.
    ASSERT_EQ(host.prompts.Asked().size(), 1u);
    EXPECT_EQ(host.prompts.Asked()[0].text, question);
    EXPECT_EQ(host.prompts.Asked()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(platform::ReadFileBytes(file), "l'autre instance\r\n") << "No keeps the other program's text";
    EXPECT_TRUE(host.editor.IsModified());

    host.prompts.AnswerMessage(MessageAnswer::Yes);
    commands.FileSave();
    ASSERT_EQ(host.prompts.Asked().size(), 2u);
    EXPECT_EQ(platform::ReadFileBytes(file), "abversion 1\r\n");
    EXPECT_FALSE(host.editor.IsModified());

    // The save confirmed with Yes must also renew the state that the file is compared with.
    // Otherwise the window's own write would look like an outside change, and the count would rise
    // to 3.
    Type(L"c");
    commands.FileSave();
    EXPECT_EQ(host.prompts.Asked().size(), 2u) << "the file as this window saved it is no change";
}

TEST_F(DocumentSafetyTest, TheRecoveryCopyIsHeldWhileItsInstanceRunsAndGoesWithASave) {
    const std::filesystem::path file = WriteFile(L"copie.bat", "@echo off\r\n");
    ASSERT_TRUE(commands.LoadDocument(file));
    commands.WriteRecoveryCopy();
    EXPECT_TRUE(RecoveryFiles().empty()) << "an unmodified document needs no copy";

    Type(L"rem ");
    commands.WriteRecoveryCopy();
    const std::vector<std::filesystem::path> copies = RecoveryFiles();
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds both the document's path and the bytes a save would write, line break
    // included, so the document can come back under its name.
    const auto copy = ParseRecoveryCopy(platform::ReadFileBytes(copies[0]));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->path, platform::Narrow(file.native()));
    EXPECT_EQ(copy->bytes, "rem @echo off\r\n");

    // Another instance does not offer the copy of one that still runs.
    RecoveryStore other(recoveryFolder.Path());
    // A second store on the same folder stands for another instance. It must skip the copy because
    // `commands` still holds it.
    EXPECT_FALSE(other.FindAbandoned().has_value());

    commands.FileSave();
    EXPECT_TRUE(RecoveryFiles().empty()) << "saved: the copy goes";
}

TEST_F(DocumentSafetyTest, AnAbandonedCopyIsOfferedBackOnceWhateverTheAnswer) {
    const std::filesystem::path file = folder.Path() / L"perdu.bat";
    const struct {
        const char* label;
        MessageAnswer answer;
        RecoveredDocument copy;
        std::string text;
        bool modified;
        host::CurrentFile file;
    } cases[] = {
        {"Yes brings a named document back",
         MessageAnswer::Yes,
         {platform::Narrow(file.native()), "echo sauv\xE9\r\n"},
         "echo sauv\xE9",
         true,
         host::CurrentFile(file)},
        {"Yes brings an untitled document back",
         MessageAnswer::Yes,
         {"", "rem sans nom\r\n"},
         "rem sans nom",
         true,
         host::CurrentFile()},
        {"No lets it go", MessageAnswer::No, {"", "rem refus\xE9\r\n"}, "", false, host::CurrentFile()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty, untitled and unmodified document, so what the previous
        // case brought back cannot count as a result of this one.
        host.ReplaceDocument({}, host::CurrentFile());
        // Written directly into the folder, with no store holding it, so it looks like the copy of
        // an instance that has ended.
        platform::WriteFileBytes(recoveryFolder.Path() / L"00000001-000.qrc", RecoveryCopyText(c.copy));
        host.prompts.AnswerMessage(c.answer);

        commands.OfferRecoveredDocument();

        ASSERT_FALSE(host.prompts.Asked().empty());
        // An untitled document is stored with an empty path, and the question then shows a label
        // in place of the path.
        EXPECT_EQ(host.prompts.Asked().back().text,
                  RecoveryQuestion(c.copy.path.empty() ? "Fichier non enregistr\u00E9" : c.copy.path));
        EXPECT_EQ(host.editor.Text(), c.text);
        EXPECT_EQ(host.editor.IsModified(), c.modified);
        EXPECT_EQ(host.File().Path(), c.file.Path());
        // Kept from now on as this window's own copy, and only that.
        EXPECT_EQ(RecoveryFiles().size(), c.modified ? 1u : 0u);
        // The document brought back is still modified and keeps its copy. Dropping it empties the
        // folder, which the next case's count depends on.
        commands.DiscardRecoveryCopy();
    }
}

}  // namespace
}  // namespace quillon::documents
