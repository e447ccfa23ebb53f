// The error finder's findings on small documents, checked for FindErrors and for the plain rescanning version.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/core/error_finder.h"
#include "analysis/core/syntaxe_error.h"
#include "core/encoding/utf.h"
#include "tests/host/analysis/analysis_reference.h"
#include "tests/host/analysis/analysis_test_support.h"

namespace quillon::analysis {
namespace {

using encoding::Utf8ToCp1252;

// One finding a document must give. Severity 0 goes with "[Conseil]" and 1 with both "[Erreur]"
// and "[Erreur Fatale]", so the two kinds of error differ in their text alone.
struct Expected {
    std::uint8_t severity;
    // 0-based, while the message shows the line from 1: index 1 goes with "essai.bat(2)".
    std::int32_t lineIndex;
    std::string utf8Message;
};

// The findings are listed in the order they are reported: by line, and for a label that is both
// unused and redeclared, the advice before the error.
struct Case {
    const char* label;
    std::vector<std::string> lines;
    std::vector<Expected> findings;
    // Set by a jump to the end of the file, which is no finding of its own: "goto Eof" expects an
    // empty list and true here. The default spares the other rows from naming it.
    bool ntSyntaxFound = false;
};

// clang-format off
const Case kCases[] = {
    {"label with a jump to it", {":fin", "goto fin"}, {}},
    {"label alone is an orphan", {"@echo off", ":fin"},
     {{0, 1, "[Conseil] essai.bat(2) : Le label 'fin' est déclaré mais jamais utilisé."}}},
    {"jump without label", {"goto fin"},
     {{1, 0, "[Erreur Fatale] essai.bat(1) : Identificateur non déclaré : 'fin' ."}}},
    {"jump with a colon keeps it in the target", {"goto :fin"},
     {{1, 0, "[Erreur Fatale] essai.bat(1) : Identificateur non déclaré : ':fin' ."}}},
    {"jump with a colon finds its label", {"goto :fin", ":fin"}, {}},
    {"label followed by the end of its line declares it", {":fin", ":final", "goto fin"},
     {{0, 1, "[Conseil] essai.bat(2) : Le label 'final' est déclaré mais jamais utilisé."}}},
    {"upper-case label found by a lower-case jump", {":FIN", "goto fin"}, {}},
    {"longer upper-case label declares nothing shorter", {":FINAL", "goto fin"},
     {{0, 0, "[Conseil] essai.bat(1) : Le label 'final' est déclaré mais jamais utilisé."},
      {1, 1, "[Erreur Fatale] essai.bat(2) : Identificateur non déclaré : 'fin' ."}}},
    {"only the first occurrence in a line decides", {":finale :fin", "goto fin"},
     {{0, 0, "[Conseil] essai.bat(1) : Le label 'finale' est déclaré mais jamais utilisé."},
      {1, 1, "[Erreur Fatale] essai.bat(2) : Identificateur non déclaré : 'fin' ."}}},
    {"jump to :EOF", {"if errorlevel 1 GOTO :EOF"}, {}, true},
    {"jump to eof", {"goto Eof"}, {}, true},
    {"times and prose declare nothing", {"echo 12:30", "echo Attention: fin"}, {}},
    {"indented label", {"   :debut"},
     {{0, 0, "[Conseil] essai.bat(1) : Le label 'debut' est déclaré mais jamais utilisé."}}},
    {"jump inside a longer word", {"rem mygoto suite", "echo gotoxy"},
     {{1, 0, "[Erreur Fatale] essai.bat(1) : Identificateur non déclaré : 'suite' ."},
      {1, 1, "[Erreur Fatale] essai.bat(2) : Identificateur non déclaré : 'y' ."}}},
    {"jump word in an echo line uses a label", {"echo ne pas faire goto suite", ":suite"}, {}},
    {"call line uses a label anywhere in it", {":fin", "call enfin.bat"}, {}},
    {"variable and blank targets are not reported", {"goto %choix%", "goto  fin", "goto", "goto "}, {}},
    {"redeclared label", {":fin", "goto fin", ":Fin"},
     {{1, 2, "[Erreur] essai.bat(3) : Le label 'fin' est redéclaré."}}},
    {"orphan then redeclared on the same line", {":a", ":a"},
     {{0, 0, "[Conseil] essai.bat(1) : Le label 'a' est déclaré mais jamais utilisé."},
      {0, 1, "[Conseil] essai.bat(2) : Le label 'a' est déclaré mais jamais utilisé."},
      {1, 1, "[Erreur] essai.bat(2) : Le label 'a' est redéclaré."}}},
    {"jump lines are not declarations", {"goto :fin", ":fin", "call :fin", "goto :fin"}, {}},
    {"label and jump on one line", {":x goto y"},
     {{1, 0, "[Erreur Fatale] essai.bat(1) : Identificateur non déclaré : 'y' ."}}},
    {"a colon inside a name is part of it", {":fin:x", "goto fin"},
     {{0, 0, "[Conseil] essai.bat(1) : Le label 'fin:x' est déclaré mais jamais utilisé."}}},
    {"empty document", {}, {}},
};
// clang-format on

using Analysis = ErrorFinderResult (*)(std::span<const std::string>, std::string_view);

// Takes the analysis as a parameter so that two implementations answer to the same table. The
// expected counts are derived from the listed findings instead of being written down: "orphan then
// redeclared on the same line" lists severities 0, 0 and 1, which makes two warnings and one
// error.
void ExpectFindings(Analysis analyse, const Case& c) {
    // Adds the row's label to each failure below, as the loops calling this function go through
    // many documents.
    SCOPED_TRACE(c.label);
    const ErrorFinderResult result = analyse(c.lines, "essai.bat");
    std::vector<TSyntaxeError> expected;
    int errors = 0;
    int warnings = 0;
    for (const Expected& e : c.findings) {
        // The table is UTF-8 but messages are CP1252, so the text is converted before whole
        // findings are compared.
        expected.push_back(TSyntaxeError{Utf8ToCp1252(e.utf8Message), e.severity, e.lineIndex});
        (e.severity == kSeverityError ? errors : warnings) += 1;
    }
    // Compares text, severity and line in order. With no expected findings it requires an empty
    // list.
    EXPECT_THAT(result.SyntaxeErrors, testing::ElementsAreArray(expected)) << DescribeLines(c.lines);
    EXPECT_EQ(result.NtSyntaxFound, c.ntSyntaxFound);
    EXPECT_EQ(result.errorCount, errors);
    EXPECT_EQ(result.warningCount, warnings);
}

TEST(ErrorFinderTest, FindingsOfSmallDocuments) {
    for (const Case& c : kCases)
        ExpectFindings(&FindErrors, c);
}

// Keeps the rescanning version honest on known answers, so that a difference between it and
// FindErrors can be traced to one of them. A rule changed in FindErrors has to be changed there
// too, or this test fails.
TEST(ErrorFinderTest, RescanningVersionAgreesOnSmallDocuments) {
    for (const Case& c : kCases)
        ExpectFindings(&reference::FindErrorsByRescanning, c);
}

TEST(ErrorFinderTest, MessagesAreCp1252LikeTheQuotedLines) {
    const std::vector<std::string> lines = {":\xC9T\xC9", ":fin"};  // ":ÉTÉ" declares no label; ":fin" does
    // The file name holds a CP1252 é as the byte E9 and must appear in the message unchanged.
    const ErrorFinderResult result = FindErrors(lines, "d\xE9mo.bat");
    ASSERT_EQ(result.SyntaxeErrors.size(), 1u);
    // The literal is split after \xE9 because the "c" that follows is a hex digit and would become
    // part of the escape.
    EXPECT_EQ(result.SyntaxeErrors[0].MessageText,
              "[Conseil] d\xE9mo.bat(2) : Le label 'fin' est d\xE9"
              "clar\xE9 mais jamais utilis\xE9.");
}

// Only the text decides whether a finding is a duplicate. The third call brings another severity
// and another line, is still refused, and leaves the first entry as it was. Messages of the finder
// contain the line number, so the same label reported on two lines is kept twice.
TEST(SyntaxeErrorListTest, DropsAFindingWhoseTextIsAlreadyThere) {
    SyntaxeErrorList list;
    EXPECT_TRUE(list.AddSyntaxeError("a", kSeverityAdvice, 3));
    EXPECT_TRUE(list.AddSyntaxeError("b", kSeverityError, 4));
    EXPECT_FALSE(list.AddSyntaxeError("a", kSeverityError, 9));
    EXPECT_THAT(list.Findings(),
                testing::ElementsAre(TSyntaxeError{"a", kSeverityAdvice, 3}, TSyntaxeError{"b", kSeverityError, 4}));
    // Hands over the two findings and leaves the list empty, which is why "a" is accepted again
    // afterwards.
    const std::vector<TSyntaxeError> taken = list.TakeFindings();
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(list.AddSyntaxeError("a", kSeverityAdvice, 3)) << "taking the findings starts a new list";
}

}  // namespace
}  // namespace quillon::analysis
