/*
 * Follows a wrapper file from the choice of its folder to the command line that starts it. The
 * temporary folder is normalised, the document's path is split, and the volume flags decide
 * whether the wrapper may stand beside the document. From these come the wrapper's path, then a
 * numbered name if that one is taken, and the quoted command. The path functions are tested as
 * plain input and output; creation goes through a callback, so a set of names can replace the
 * disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "run/core/wrapper_path.h"

namespace quillon::run {
namespace {

// gtest would print UTF-16 strings as code units, so results are turned into UTF-8 to make a
// failure readable.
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

// StripR changes its argument in place. Separators inside the text stay, and a text made only of
// the stripped character ends up empty.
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

TEST(RunVolumeFlags, OnlyAReadOnlyMediumRefusesTheDocumentFolderUpFront) {
    const struct {
        const char* label;
        // Empty when the volume could not be queried, which is a different case from flags that
        // are all zero.
        std::optional<std::uint32_t> flags;
        bool allowed;
    } cases[] = {
        {"an NTFS disk", 0x000700FFu, true},
        // What a folder's read-only attribute (0x1) or a directory's (0x10) would look like: no volume flag.
        {"low bits that are attribute bits elsewhere", 0x00000011u, true},
        {"a CD-ROM", 0x00080000u, false},
        {"a read-only volume among other flags", 0x000F00FFu, false},
        // Nothing known: the write is tried and its failure falls back.
        {"the query failed", std::nullopt, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VolumeAllowsSiblingWrapper(c.flags), c.allowed) << c.label;
}

TEST(RunChooseWrapperPath, DocumentFolderTemporaryFolderAndWarning) {
    const struct {
        const char* label;
        std::u16string document;
        bool writable;
        // The file name used only when the wrapper goes to the temporary folder; beside the
        // document the name comes from the document itself.
        std::u16string fallback;
        std::u16string path;
        // True only for a saved document whose drive refuses the wrapper. An untitled one has no
        // folder of its own, so the temporary folder is its normal place and needs no warning.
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
        {"a text file still runs as a batch", u"C:\\S\\notes.txt", true, u"tmp.bat", u"C:\\S\\~$notes.txt.bat", false},
        {"a name that is only an extension", u"C:\\S\\.com", true, u"tmp.bat", u"C:\\S\\~$.com.bat", false},
        {"no extension", u"C:\\S\\lisezmoi", true, u"tmp.bat", u"C:\\S\\~$lisezmoi.bat", false},
        {"a command script keeps its own extension", u"C:\\S\\a.CMD", true, u"tmp.bat", u"C:\\S\\~$a.CMD", false},
    };
    for (const auto& c : cases) {
        // The braces fill document, writable and temporary folder in that order. A .bat or .CMD
        // name just gets the ~$ prefix, while others also get .bat at the end: notes.txt becomes
        // ~$notes.txt.bat.
        const WrapperPathChoice choice = ChooseWrapperPath({c.document, c.writable, u"C:\\Temp"}, c.fallback);
        EXPECT_EQ(Shown(choice.path), Shown(c.path)) << c.label;
        EXPECT_EQ(choice.warnTemporaryFolder, c.warn) << c.label;
    }
}

TEST(RunCommandLines, QuotedPathBlankAndParametersAsTyped) {
    // Parameters passed as an empty text still leave the separating blank after the closing quote.
    EXPECT_EQ(Shown(QuotedCommandLine(u"C:\\Mes lots\\~$a.bat", u"")), "\"C:\\Mes lots\\~$a.bat\" ")
        << "the blank stays with empty parameters";
    // Quotes inside the parameters are passed on as typed, neither escaped nor doubled.
    EXPECT_EQ(Shown(QuotedCommandLine(u"C:\\T\\tmp.bat", u"un \"deux trois\"")),
              "\"C:\\T\\tmp.bat\" un \"deux trois\"");
    // Without a parameters argument no blank follows the closing quote, unlike the call with an
    // empty text.
    EXPECT_EQ(Shown(QuotedCommandLine(PathInFolder(u"C:\\T", kVariablesWrapperName))), "\"C:\\T\\tmpvars.bat\"");
}

TEST(RunCommandLines, TheInterpreterIsQuotedAsItsPathMayHoldBlanks) {
    EXPECT_EQ(Shown(StepByStepCommandLine(u"C:\\Program Files\\cmd.exe", u"C:\\T\\tempp.bat", u"x")),
              "\"C:\\Program Files\\cmd.exe\" /Y /C \"C:\\T\\tempp.bat\" x");
    EXPECT_EQ(Shown(ConsoleCommandLine(u"C:\\Program Files\\cmd.exe")), "\"C:\\Program Files\\cmd.exe\"");
    // An empty path must not turn into a pair of quotes, which would be a command line that is no
    // longer empty.
    EXPECT_EQ(Shown(ConsoleCommandLine(u"")), "") << "a missing interpreter still starts nothing";
}

// Number 1 stands for the plain name, so the first suffix is -2. Only the last dot counts as the
// start of the extension: ~$notes.txt.bat with 12 gives ~$notes.txt-12.bat.
TEST(RunWrapperNames, NumbersGoBeforeTheExtension) {
    const struct {
        std::u16string name;
        int number;
        std::u16string expected;
    } cases[] = {
        {u"~$a.bat", 1, u"~$a.bat"},
        {u"~$a.bat", 2, u"~$a-2.bat"},
        {u"~$notes.txt.bat", 12, u"~$notes.txt-12.bat"},
        {u"tmp.bat", 3, u"tmp-3.bat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(NumberedWrapperName(c.name, c.number)), Shown(c.expected)) << c.number;
}

// A folder as createNew sees it: names that exist are refused, a new one is recorded.
struct FakeFolder {
    std::set<std::u16string> files;
    // Attempts in order, refused ones included, so that a test can count how far each search went.
    std::vector<std::u16string> tried;
    bool CreateNew(const std::u16string& path) {
        tried.push_back(path);
        // The second member is false when the name was already there, so one call both checks and
        // creates, leaving no gap between the two.
        return files.insert(path).second;
    }
};

TEST(RunWrapperCreation, TakenNamesAreNeverWrittenAndEachRunGetsItsOwnFile) {
    FakeFolder folder;
    // The user's own file of the wrapper's name, and a wrapper of a run still going on.
    folder.files = {u"C:\\S\\~$a.bat", u"C:\\S\\~$a-2.bat"};
    // Captured by reference, so the file made by the first search is already taken when the second
    // one runs.
    const auto create = [&folder](const std::u16string& path) { return folder.CreateNew(path); };
    const auto first = CreateFirstFreeWrapper(u"C:\\S\\~$a.bat", create);
    ASSERT_TRUE(first);
    EXPECT_EQ(Shown(*first), "C:\\S\\~$a-3.bat");
    const auto second = CreateFirstFreeWrapper(u"C:\\S\\~$a.bat", create);
    ASSERT_TRUE(second);
    EXPECT_EQ(Shown(*second), "C:\\S\\~$a-4.bat") << "a nested run of the same document shares no file";
    // The first search tries the plain name, -2 and -3; the second starts again from the plain
    // name and goes on to -4. That makes 3 + 4 = 7.
    EXPECT_EQ(folder.tried.size(), 7u);
}

// The callback's two ways of failing mean different things: false says the name is taken and the
// search goes on, while an exception is another error, such as a refused folder, and must reach
// the caller instead of being retried under the next number.
TEST(RunWrapperCreation, GivesUpWhenEveryNumberIsTakenAndPassesOtherErrorsOn) {
    int calls = 0;
    EXPECT_FALSE(CreateFirstFreeWrapper(u"C:\\T\\tmp.bat", [&calls](const std::u16string&) {
        ++calls;
        return false;
    }));
    // The plain name is number 1, so the number of calls equals the highest number allowed.
    EXPECT_EQ(calls, kMaxWrapperNumber);
    EXPECT_THROW(CreateFirstFreeWrapper(u"C:\\T\\tmp.bat",
                                        [](const std::u16string&) -> bool { throw std::runtime_error("denied"); }),
                 std::runtime_error);
}

}  // namespace
}  // namespace quillon::run
