#include <gtest/gtest.h>

#include <string>

#include "core/encoding/utf.h"
#include "run/core/wrapper_path.h"

namespace quillon::run {
namespace {

std::string Shown(std::u16string_view text) {
    return encoding::Utf16ToUtf8(text);
}

TEST(RunTempFolder, LosesEveryTrailingBackslashAndFallsBackToC) {
    const struct {
        const char* label;
        std::u16string reported;
        bool exists;
        std::u16string expected;
    } cases[] = {
        {"one trailing backslash", u"C:\\Users\\Jo\\Temp\\", true, u"C:\\Users\\Jo\\Temp"},
        {"several trailing backslashes", u"C:\\Temp\\\\\\", true, u"C:\\Temp"},
        {"none to strip", u"D:\\T", true, u"D:\\T"},
        {"drive root", u"C:\\", true, u"C:"},
        {"not an existing folder", u"Q:\\gone\\", false, u"c:"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(TempFolderFrom(c.reported, c.exists)), Shown(c.expected)) << c.label;
}

TEST(RunStripR, RemovesOnlyTrailingOccurrences) {
    std::u16string text = u"\\a\\b\\\\";
    StripR(text, u'\\');
    EXPECT_EQ(Shown(text), "\\a\\b");
    std::u16string only = u"xxx";
    StripR(only, u'x');
    EXPECT_EQ(Shown(only), "");
}

TEST(RunPathParts, DriveFolderAndName) {
    const struct {
        std::u16string path;
        std::u16string drive;
        std::u16string folder;
        std::u16string name;
    } cases[] = {
        {u"C:\\Scripts\\install.bat", u"C:", u"C:\\Scripts\\", u"install.bat"},
        {u"\\\\serveur\\partage\\lots\\a.bat", u"\\\\serveur\\partage", u"\\\\serveur\\partage\\lots\\", u"a.bat"},
        {u"\\\\serveur\\partage", u"\\\\serveur\\partage", u"\\\\serveur\\", u"partage"},
        {u"Fichier non enregistré", u"", u"", u"Fichier non enregistré"},
        {u"C:a.bat", u"C:", u"C:", u"a.bat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shown(DrivePart(c.path)), Shown(c.drive)) << Shown(c.path);
        EXPECT_EQ(Shown(FolderPart(c.path)), Shown(c.folder)) << Shown(c.path);
        EXPECT_EQ(Shown(FileNamePart(c.path)), Shown(c.name)) << Shown(c.path);
    }
}

TEST(RunDriveAttributes, QueryFailureAndReadOnlyBothRefuseTheDocumentFolder) {
    EXPECT_TRUE(DriveAttributesAllowSiblingWrapper(0x10));          // directory
    EXPECT_FALSE(DriveAttributesAllowSiblingWrapper(0x11));         // read-only directory
    EXPECT_FALSE(DriveAttributesAllowSiblingWrapper(0xFFFFFFFFu));  // the query failed
}

TEST(RunChooseWrapperPath, DocumentFolderTemporaryFolderAndWarning) {
    const struct {
        const char* label;
        std::u16string document;
        bool writable;
        std::u16string fallback;
        std::u16string path;
        bool warn;
    } cases[] = {
        {"saved on a writable drive: beside the document", u"C:\\Scripts\\install.bat", true, u"tmp.bat",
         u"C:\\Scripts\\~$install.bat", false},
        {"line by line uses the same sibling name", u"C:\\Scripts\\install.bat", true, u"lineto.bat",
         u"C:\\Scripts\\~$install.bat", false},
        {"untitled: temporary folder, no warning", u"Fichier non enregistré", true, u"tmp.bat", u"C:\\Temp\\tmp.bat",
         false},
        {"untitled with an unreadable drive still gives no warning", u"Fichier non enregistré", false, u"lineto.bat",
         u"C:\\Temp\\lineto.bat", false},
        {"read-only drive: temporary folder with the warning", u"E:\\cd\\menu.bat", false, u"lineto.bat",
         u"C:\\Temp\\lineto.bat", true},
        {"network share", u"\\\\srv\\part\\a b.bat", true, u"tmp.bat", u"\\\\srv\\part\\~$a b.bat", false},
    };
    for (const auto& c : cases) {
        const WrapperPathChoice choice = ChooseWrapperPath({c.document, c.writable, u"C:\\Temp"}, c.fallback);
        EXPECT_EQ(Shown(choice.path), Shown(c.path)) << c.label;
        EXPECT_EQ(choice.warnTemporaryFolder, c.warn) << c.label;
    }
}

TEST(RunCommandLines, QuotedPathBlankAndParametersAsTyped) {
    EXPECT_EQ(Shown(QuotedCommandLine(u"C:\\Mes lots\\~$a.bat", u"")), "\"C:\\Mes lots\\~$a.bat\" ")
        << "the blank stays with empty parameters";
    EXPECT_EQ(Shown(QuotedCommandLine(u"C:\\T\\tmp.bat", u"un \"deux trois\"")),
              "\"C:\\T\\tmp.bat\" un \"deux trois\"");
    EXPECT_EQ(Shown(QuotedCommandLine(PathInFolder(u"C:\\T", kVariablesWrapperName))), "\"C:\\T\\tmpvars.bat\"");
    EXPECT_EQ(Shown(StepByStepCommandLine(u"C:\\WINDOWS\\system32\\cmd.exe", u"C:\\T", u"x")),
              "C:\\WINDOWS\\system32\\cmd.exe /Y /C \"C:\\T\\tempp.bat\" x");
}

}  // namespace
}  // namespace quillon::run
