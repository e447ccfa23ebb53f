// The documents' commands on the fake host: what they do around a save, apart from the main window's frame.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "documents/document_commands.h"
#include "platform/files.h"
#include "tests/wine/support/fake_host.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::documents {
namespace {

class DocumentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host_.Attach(documents_)); }
    ~DocumentCommandsTest() override { host_.Destroy(); }

    void Type(const std::wstring& text) {
        for (const wchar_t character : text)
            ::SendMessageW(host_.editor.Handle(), WM_CHAR, character, 0);
    }

    wine_test::TemporaryFolder folder_;
    wine_test::FakeHost host_;
    DocumentCommands documents_{host_, folder_.Path()};
};

TEST_F(DocumentCommandsTest, TheBeforeSaveHookSeesThePreviousVersionAndCanStopTheSave) {
    const std::filesystem::path file = folder_.Path() / "versions.bat";
    platform::WriteFileBytes(file, "avant\r\n");
    ASSERT_TRUE(documents_.LoadDocument(file));
    std::vector<std::string> seen;
    documents_.SetBeforeSaveHook(
        [&seen](const std::filesystem::path& existing) { seen.push_back(platform::ReadFileBytes(existing)); });
    Type(L"+");
    documents_.FileSave();
    EXPECT_EQ(seen, std::vector<std::string>{"avant\r\n"});
    EXPECT_EQ(platform::ReadFileBytes(file), "+avant\r\n");

    // A hook that fails stops the save: the file keeps its bytes and the document stays modified.
    documents_.SetBeforeSaveHook([](const std::filesystem::path&) { throw std::runtime_error("copie impossible"); });
    host_.prompts.AnswerMessage(ui::MessageAnswer::Ok);
    Type(L"+");
    documents_.FileSave();
    EXPECT_EQ(platform::ReadFileBytes(file), "+avant\r\n");
    EXPECT_TRUE(host_.editor.IsModified());
    EXPECT_EQ(host_.prompts.Asked().back().messageKind, ui::MessageKind::Error);
}

// A feature that refuses the write (a test of the saved file running it) keeps the file as it is, whatever way the
// save was asked for; the caller of the save prompt stops.
TEST_F(DocumentCommandsTest, EveryWayToSaveAsksTheOtherFeaturesFirst) {
    const std::filesystem::path file = folder_.Path() / "en cours.bat";
    const std::filesystem::path other = folder_.Path() / "copie.bat";
    platform::WriteFileBytes(file, "avant\r\n");
    ASSERT_TRUE(documents_.LoadDocument(file));
    std::vector<std::filesystem::path> asked;
    host_.mayWrite = [&asked](const std::filesystem::path& path) {
        asked.push_back(path);
        return false;
    };
    Type(L"+");

    documents_.FileSave();
    host_.prompts.AnswerMessage(ui::MessageAnswer::Yes);
    EXPECT_FALSE(documents_.SaveIfModified()) << "the caller of the prompt stops";
    host_.prompts.AnswerSaveFile(other);
    documents_.FileSaveAs();

    EXPECT_EQ(asked, (std::vector<std::filesystem::path>{file, file, other}));
    EXPECT_EQ(platform::ReadFileBytes(file), "avant\r\n");
    EXPECT_FALSE(platform::FileExists(other));
    EXPECT_TRUE(host_.editor.IsModified());
    EXPECT_EQ(host_.File().Path(), file);
}

}  // namespace
}  // namespace quillon::documents
