// The whole-file templates byte for byte, the folder backup's questions, and the "Exemples" samples' rules.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/core/templates.h"
#include "core/text/lines.h"
#include "tests/kit/scripted_prompts.h"

namespace quillon::codegen {
namespace {

// Gives a template the form it has on disk, with CR LF after the last line too, so sizes and
// checksums refer to saved bytes.
std::string Bytes(const std::vector<std::string>& lines) {
    return text::JoinLines(lines, text::LineBreak::CrLf);
}

// The 64-bit FNV-1a hash: XOR with the byte first, then the multiplication, which wraps modulo
// 2^64. The cast matters for accented letters, because a signed 0xE9 would be extended and flip
// the upper bits as well.
std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
    return hash;
}

// Line count, byte count and checksum go from coarse to fine, so the first one that fails hints at
// the kind of change. Any edit of a template means updating its row. For kStandard, 154 bytes of
// text and 8 breaks of 2 bytes give 170.
TEST(Templates, FixedTemplatesAsSavedBytes) {
    struct Row {
        TemplateId id;
        const char* caption;
        std::size_t lineCount;
        std::size_t byteCount;  // saved with CR LF after every line
        std::uint64_t checksum;
    };
    const Row rows[] = {
        {TemplateId::kWindows9x, "Batch Windows 95/98/Me", 16, 338, 0xf9ef935c86d57f1cULL},
        {TemplateId::kWindowsNt, "Batch Windows NT", 14, 338, 0xd65a19032809dc40ULL},
        {TemplateId::kStandard, "Batch Standard", 8, 170, 0x215a6369b9b68171ULL},
        {TemplateId::kWithRemarks, "Batch avec commentaires", 13, 425, 0xfb79c1659c396d2cULL},
        {TemplateId::kNeedsParameter, "Batch nécessitant un paramètre", 16, 308, 0xd637692c69b5160fULL},
        {TemplateId::kExtendedEnvironment, "Environnement étendu", 12, 272, 0x1c276acd0d436424ULL},
        {TemplateId::kDebugRoutines, "Routines de débogage", 9, 271, 0xbc1290ba5625d364ULL},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> lines = TemplateLines(row.id);
        EXPECT_EQ(TemplateCaption(row.id), row.caption);
        EXPECT_EQ(lines.size(), row.lineCount) << row.caption;
        const std::string bytes = Bytes(lines);
        EXPECT_EQ(bytes.size(), row.byteCount) << row.caption;
        EXPECT_EQ(Fnv1a(bytes), row.checksum) << row.caption;
    }
    EXPECT_EQ(TemplateCaption(TemplateId::kFolderBackup), "Sauvegarde de répertoire");
    // The folder backup has a caption but no fixed lines, since its text depends on two answers;
    // it is reached through AskFolderBackupLines instead.
    EXPECT_THROW(TemplateLines(TemplateId::kFolderBackup), std::invalid_argument);
}

// Spells out text that the checksums above can only confirm as a whole, so a failure here shows
// what changed.
TEST(Templates, LiteralTextOfTheStandardAndCommentedTemplates) {
    EXPECT_EQ(Bytes(TemplateLines(TemplateId::kStandard)),
              "@echo off\r\ncls\r\n\r\n"
              "REM --------------------------------------------\r\n"
              "REM         Entrez vos commandes ici...\r\n"
              "REM --------------------------------------------\r\n"
              "\r\necho on\r\n");
    const std::vector<std::string> commented = TemplateLines(TemplateId::kWithRemarks);
    EXPECT_EQ(commented[4], "REM ##  Chaque ligne doit commencer par \"REM\"  ##");
    // The framed block: rules and framed lines alike are 49 characters wide.
    for (std::size_t line = 1; line <= 5; ++line)
        EXPECT_EQ(commented[line].size(), 49u) << line;
    // The commented template ends with the standard one from its second line on.
    const std::vector<std::string> standard = TemplateLines(TemplateId::kStandard);
    // 13 lines less the first 6 and 8 lines less the first one both leave 7. A change to the
    // shared part therefore has to be made in both templates.
    EXPECT_EQ(std::vector<std::string>(commented.begin() + 6, commented.end()),
              std::vector<std::string>(standard.begin() + 1, standard.end()));
    // Trailing and inner blanks that belong to the lines.
    EXPECT_EQ(TemplateLines(TemplateId::kWindows9x)[0], "@echo off ");
    EXPECT_EQ(TemplateLines(TemplateId::kWindowsNt)[7], "if not \"%os%\" ==\"Windows_NT\" goto OSerr");
    EXPECT_EQ(TemplateLines(TemplateId::kWindows9x)[3].size(), 60u);
    EXPECT_EQ(standard[3].size(), 48u);
}

TEST(Templates, FolderBackupAsksTwoFoldersAndWritesThemUnchanged) {
    ui::ScriptedPrompts prompts;
    // Answers are used in the order they are queued, source before target. The u8 literal fixes
    // the path's encoding on every host; the accents are expected back as the single bytes 0xC9
    // and 0xE9.
    prompts.AnswerFolder(std::filesystem::path(u8"C:/Mes documents/Été"));
    prompts.AnswerFolder(std::filesystem::path("D:/Sauvegarde"));
    const auto lines = AskFolderBackupLines(prompts);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(Bytes(*lines),
              "@echo off\r\n"
              "set fSrc=\"C:/Mes documents/\xC9t\xE9\"\r\n"
              "set fDest=\"D:/Sauvegarde\"\r\n"
              "if not exist %fDest% md %fDest%\r\n"
              "cls\r\n"
              "echo Copie en cours...\r\n"
              "xcopy /I /S /H /Q %fSrc% %fDest%\r\n"
              "echo Copie terminee.\r\n"
              "REM - Fin du batch\r\n");
    // Must stop the test on a wrong count, because the lines below index both questions.
    ASSERT_EQ(prompts.Asked().size(), 2u);
    EXPECT_EQ(prompts.Asked()[0].text,
              "Veuillez indiquer le dossier source, depuis lequel les fichiers seront copiés :");
    EXPECT_EQ(prompts.Asked()[1].text, "Veuillez indiquer le dossier cible, dans lequel les fichiers seront copiés :");
    EXPECT_EQ(prompts.Asked()[0].initial, "");
    // The second picker starts empty too and does not take over the folder chosen first.
    EXPECT_EQ(prompts.Asked()[1].initial, "");
}

// An empty optional stands for a cancelled picker. Cancelling the second one also discards the
// source folder already chosen.
TEST(Templates, FolderBackupWritesNothingWhenEitherPickerIsCancelled) {
    ui::ScriptedPrompts first;
    first.AnswerFolder(std::nullopt);
    EXPECT_EQ(AskFolderBackupLines(first), std::nullopt);
    EXPECT_EQ(first.Asked().size(), 1u) << "no second question after a cancel";

    ui::ScriptedPrompts second;
    second.AnswerFolder(std::filesystem::path("C:/src"));
    second.AnswerFolder(std::nullopt);
    EXPECT_EQ(AskFolderBackupLines(second), std::nullopt);
}

// Blanks, tabs and the control character 0x1A are stripped from both ends before comparing, but
// "@ECHO OFF" still counts as different. The whole line has to match, so "@echo off cls" needs the
// standard start as well.
TEST(Samples, StandardStartAndEndCompareStrippedAndCaseSensitive) {
    struct Row {
        const char* line;
        bool needsStart;
        bool needsEnd;
    };
    const Row rows[] = {
        {"@echo off", false, true},
        {"  @echo off  ", false, true},
        {"\t@echo off\x1a", false, true},
        {"@ECHO OFF", true, true},
        {"", true, true},
        {"@echo off cls", true, true},
        {"echo on", true, false},
        {"   echo on ", true, false},
        {"ECHO ON", true, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NeedsStandardStart(row.line), row.needsStart) << row.line;
        EXPECT_EQ(NeedsStandardEnd(row.line), row.needsEnd) << row.line;
    }
    EXPECT_EQ(StandardStartLines(), (std::vector<std::string>{"@echo off", "cls"}));
    EXPECT_EQ(StandardEndLine(), "echo on");
}

TEST(Samples, CountedLoopLines) {
    // The two numbers only make the labels unique: 42 goes into Bgf42 and 999 into NT999.
    const CountedLoop loop = MakeCountedLoop("3", "i", 42, 999);
    EXPECT_TRUE(loop.error.empty());
    // Neighbouring literals without a comma form one element, so this list has 10 lines. In the
    // batch text i starts at 0 and is raised before the test: with a count of 3 the jump back is
    // taken at 1 and 2 and not at 3, which makes three passes.
    const std::vector<std::string> expected = {
        "REM Cela ne marche que sous NT",
        "if not \"%os%\"==\"Windows_NT\" goto NT999",
        "REM R\xE9"
        "alise une boucle \"FOR\"",
        "if not defined i set i=0",
        ":Bgf42",
        "set /a i=i+1",
        "REM Les commandes ci-dessous seront ex\xE9"
        "cut\xE9"
        "es 3 fois :",
        "REM echo Exemple : i vaut %i% ",
        "if %i% LSS 3 goto Bgf42",
        ":NT999",
    };
    EXPECT_EQ(loop.lines, expected);

    // The count is written back as converted; the variable as typed, in CP1252.
    const CountedLoop padded = MakeCountedLoop("007", "Compteur\xC3\xA9", 0, 0);
    EXPECT_EQ(padded.lines[6],
              "REM Les commandes ci-dessous seront ex\xE9"
              "cut\xE9"
              "es 7 fois :");
    EXPECT_EQ(padded.lines[3], "if not defined Compteur\xE9 set Compteur\xE9=0");
    EXPECT_EQ(padded.lines[4], ":Bgf0");
    // Negative counts are accepted and written as they are.
    EXPECT_EQ(MakeCountedLoop("-5", "n", 1, 2).lines[8], "if %n% LSS -5 goto Bgf1");
}

// The last two values lie just outside the 32-bit range, one at each end. A rejected count gives
// an error and no lines; unlike the generated lines, the message is UTF-8.
TEST(Samples, CountedLoopRejectsCountsThatAreNoWholeNumber) {
    for (const char* count : {"", "abc", "3x", "1.5", "2147483648", "-2147483649"}) {
        const CountedLoop loop = MakeCountedLoop(count, "i", 1, 2);
        EXPECT_TRUE(loop.lines.empty()) << count;
        EXPECT_EQ(loop.error, std::string("'") + count + "' n'est pas une valeur enti\xC3\xA8re correcte");
    }
    // The largest 32-bit value is still accepted, one below the rejected 2147483648.
    EXPECT_EQ(MakeCountedLoop("2147483647", "i", 1, 2).lines[8], "if %i% LSS 2147483647 goto Bgf1");
}

}  // namespace
}  // namespace quillon::codegen
