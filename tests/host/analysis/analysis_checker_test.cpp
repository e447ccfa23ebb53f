/*
 * Runs small batch scripts through the script checker and compares what it reports with what is
 * expected. A table drives the single rules: each row is converted to CP1252, scanned once with
 * ScanScript, and the lines and the scan go together to the one rule the row names. The remaining
 * tests look at the code page rule on other encodings and at CheckScript, which takes only the
 * lines and returns the findings of several rules with their messages. Line indexes in findings
 * are 0-based, while the messages count from 1. Expected texts are written in UTF-8, so messages
 * are converted back before they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/core/check_rules.h"
#include "analysis/core/check_texts.h"
#include "core/encoding/utf.h"
#include "tests/host/analysis/analysis_test_support.h"

namespace quillon::analysis {
namespace {

using encoding::Cp1252ToUtf8;
using encoding::Utf8ToCp1252;
using Rule = std::vector<CheckFinding> (*)(CheckLines, const ScriptScan&);

// One script for one rule. Only the named rule runs on it, so a row says nothing about what other
// rules would report for the same lines. Rows with an empty findingLines are the look-alikes on
// which the rule has to stay silent.
struct RuleCase {
    const char* name;
    // A plain function pointer, so each rule tested here must keep this signature: the lines and
    // the scan made from them.
    Rule rule;
    std::vector<std::string> lines;          // UTF-8
    std::vector<std::int32_t> findingLines;  // 0-based lines of the findings expected, in order
};

// The rules expect the bytes of an ANSI document, where é is the single byte E9, while the
// literals here hold it as C3 A9. Without this step the accented rows would reach CheckCodePage as
// UTF-8, which it leaves alone, and their expected findings would be missing.
std::vector<std::string> ToCp1252(const std::vector<std::string>& utf8) {
    std::vector<std::string> lines;
    for (const std::string& line : utf8)
        lines.push_back(Utf8ToCp1252(line));
    return lines;
}

// clang-format off
const RuleCase kRuleCases[] = {
    // A variable set and read with %name% in the same block.
    {"block read after set", CheckBlockVariables,
     {"if exist a.txt (", "  set n=1", "  echo %n%", ")"}, {2}},
    {"block read in a for body", CheckBlockVariables,
     {"for %%f in (*.txt) do (", "  set /a total+=1", "  echo %TOTAL%", ")"}, {2}},
    {"block on one line", CheckBlockVariables, {"(set x=1 & echo %x%)"}, {0}},
    {"delayed expansion enabled", CheckBlockVariables,
     {"setlocal enabledelayedexpansion", "if 1==1 (", "  set n=1", "  echo %n%", ")"}, {}},
    {"read outside the block", CheckBlockVariables, {"if 1==1 (", "  set n=1", ")", "echo %n%"}, {}},
    {"read before the set", CheckBlockVariables, {"(", "  echo %n%", "  set n=1", ")"}, {}},
    {"set outside any block", CheckBlockVariables, {"set n=1", "echo %n%"}, {}},
    {"next block starts afresh", CheckBlockVariables, {"(set n=1)", "(echo %n%)"}, {}},
    {"else branch does not see the then branch", CheckBlockVariables,
     {"if defined p (", "  set p=1", ") else (", "  echo %p%", ")"}, {}},
    {"after a nested if in the same branch", CheckBlockVariables,
     {"if 1==1 (", "  if not defined p (", "    set p=1", "  )", "  echo %p%", ")"}, {4}},

    // !name! without delayed expansion.
    {"bang read without setlocal", CheckBangWithoutDelay, {"set n=1", "echo !n!"}, {1}},
    {"bang read with delayed expansion", CheckBangWithoutDelay,
     {"setlocal EnableDelayedExpansion", "set n=1", "echo !n!"}, {}},
    {"cmd /v:on runs the script", CheckBangWithoutDelay, {"cmd /v:on /c \"set n=1 & echo !n!\""}, {}},
    {"exclamations in a sentence", CheckBangWithoutDelay, {"set n=1", "echo Bonjour ! Au revoir !"}, {}},
    {"a name the script never sets", CheckBangWithoutDelay, {"echo !wow!"}, {}},
    {"turned off again", CheckBangWithoutDelay,
     {"setlocal enabledelayedexpansion", "setlocal disabledelayedexpansion", "set n=1", "echo !n!"}, {3}},

    // Block parentheses.
    {"block never closed", CheckParentheses, {"if 1==1 (", "  echo a", "echo b"}, {0}},
    {"outermost unclosed block only", CheckParentheses, {"if 1==1 (", "  if 2==2 (", "  echo a", ")"}, {0}},
    {"closing without opening", CheckParentheses, {"echo a", ")"}, {1}},
    {"else chain balanced", CheckParentheses, {"if 1==1 (", "  echo a", ") else (", "  echo b", ")"}, {}},
    {"parenthesis inside quotes", CheckParentheses, {"if \"%1\"==\"(\" (", "  echo \")\"", ")"}, {}},
    {"escaped parenthesis", CheckParentheses, {"if 1==1 (", "  echo ^(a", "  echo b^)", ")"}, {}},
    {"parentheses in a comment", CheckParentheses, {"rem (", ":: )", "@REM )"}, {}},
    {"echo text outside a block", CheckParentheses, {"echo 1) start", "echo smile :)"}, {}},
    {"paired inside a block's echo", CheckParentheses, {"if 1==1 (", "  echo (x)", ")"}, {}},
    {"for set and body", CheckParentheses, {"for %%a in (a b) do (", "  echo %%a", ")"}, {}},
    {"variable with parentheses", CheckParentheses, {"if 1==1 (", "  echo %ProgramFiles(x86)%", ")"}, {}},

    // set with blanks around "=".
    {"blanks on both sides", CheckSetBlanks, {"set name = value"}, {0}},
    {"blank before only", CheckSetBlanks, {"  SET name =value"}, {0}},
    {"quoted form", CheckSetBlanks, {"set \"name = value\""}, {0}},
    {"no blanks", CheckSetBlanks, {"set name=value", "set \"name=a = b\""}, {}},
    {"arithmetic allows blanks", CheckSetBlanks, {"set /a n = n + 1"}, {}},
    {"prompt", CheckSetBlanks, {"set /p name = Votre nom ?"}, {0}},
    {"inside an if", CheckSetBlanks, {"if 1==1 set x = 1"}, {0}},

    // if with an operand that may be empty.
    {"prompted variable", CheckIfEmptyOperand, {"set /p x=Continuer ?", "if %x%==oui echo o"}, {1}},
    {"variable set by someone else", CheckIfEmptyOperand, {"if %x%==oui echo o"}, {}},
    {"parameter on the left", CheckIfEmptyOperand, {"if /i %1 == aide goto aide"}, {0}},
    {"cleared variable on the right", CheckIfEmptyOperand, {"set x=", "if not oui==%x% echo n"}, {1}},
    {"comparison word", CheckIfEmptyOperand, {"if %2 GEQ 3 echo g"}, {0}},
    {"quoted operands", CheckIfEmptyOperand, {"if \"%x%\"==\"oui\" echo o", "if [%1]==[] goto aide"}, {}},
    {"never empty variables", CheckIfEmptyOperand, {"if %errorlevel%==0 echo ok", "if %%a==x echo a"}, {}},
    {"padded operand", CheckIfEmptyOperand, {"if %x%.==. echo vide", "if x%1==x goto aide"}, {}},
    {"tests that are not comparisons", CheckIfEmptyOperand, {"if exist %f% echo e", "if defined x echo d"}, {}},

    // exit in a subroutine.
    {"exit in a called subroutine", CheckExitWithoutB,
     {"call :sub", "goto :eof", ":sub", "if errorlevel 1 exit", "goto :eof"}, {3}},
    {"exit /b in the subroutine", CheckExitWithoutB, {"call :sub", "exit", ":sub", "exit /B 1"}, {}},
    {"exit at the top level", CheckExitWithoutB, {"echo fin", "exit"}, {}},
    {"label reached by goto only", CheckExitWithoutB, {"goto fin", ":fin", "exit"}, {}},
    {"after the subroutine returned", CheckExitWithoutB,
     {"call :Sub", "goto fin", ":sub", "echo s", "goto :EOF", ":fin", "exit"}, {}},
    {"cmd /c exit", CheckExitWithoutB, {"call :sub", ":sub", "cmd /c exit 1"}, {}},

    // A "!" that delayed expansion eats.
    {"lone bang", CheckVanishingBang, {"setlocal enabledelayedexpansion", "echo Fini !"}, {1}},
    {"two bangs with a blank between", CheckVanishingBang,
     {"setlocal enabledelayedexpansion", "echo Attention! Danger!"}, {1}},
    {"a variable read", CheckVanishingBang, {"setlocal enabledelayedexpansion", "echo !n! fichiers"}, {}},
    {"escaped bang", CheckVanishingBang, {"setlocal enabledelayedexpansion", "echo Fini ^^!"}, {}},
    {"without delayed expansion", CheckVanishingBang, {"echo Fini !"}, {}},
    {"not an echo", CheckVanishingBang, {"setlocal enabledelayedexpansion", "find \"!\" a.txt"}, {}},

    // Console code page.
    {"accented echo", CheckCodePage, {"echo Opération terminée"}, {0}},
    {"accented prompt", CheckCodePage, {"set /p r=Répertoire ? "}, {0}},
    {"accents in a comment or a set", CheckCodePage, {"rem Opération", "set v=été"}, {}},
    {"plain ASCII", CheckCodePage, {"echo Operation terminee"}, {}},
};
// clang-format on

TEST(CheckerRulesTest, FindsTheTrapsAndLeavesTheLookAlikes) {
    for (const RuleCase& test : kRuleCases) {
        // Kept in a variable because the scan, the rule and the failure text must all work on the
        // same converted lines.
        const std::vector<std::string> lines = ToCp1252(test.lines);
        // A fresh scan per row, so a setlocal or a variable set in one script cannot influence the
        // next one.
        const ScriptScan scan = ScanScript(lines);
        std::vector<std::int32_t> found;
        for (const CheckFinding& finding : test.rule(lines, scan))
            found.push_back(finding.lineIndex);
        // Two lists of numbers say little on their own, so a failure also prints the row's name
        // and its script.
        EXPECT_EQ(found, test.findingLines) << test.name << "\n" << DescribeLines(lines);
    }
}

// An accented byte is only a problem when the document is ANSI. Both documents here contain
// accented text in an echo line, the kind of line reported in the table, and neither may give a
// finding.
TEST(CheckerRulesTest, CodePageRuleLeavesOemAndUtf8Documents) {
    // In code page 850 é is the byte 82. The first literal is cut in two before the final "e"
    // because a hexadecimal escape takes as many hex digits as follow, and \x82e would be read as
    // one number.
    const std::vector<std::string> oem = {
        "echo Op\x82ration termin\x82"
        "e",
        "echo \xc9t\x82"};
    EXPECT_TRUE(CheckCodePage(oem, ScanScript(oem)).empty()) << "already converted";
    // Passed on without ToCp1252, so é stays the two bytes C3 A9 and the document is recognisable
    // as UTF-8.
    const std::vector<std::string> utf8 = {"echo Opération"};
    EXPECT_TRUE(CheckCodePage(utf8, ScanScript(utf8)).empty());
}

// Follows one accented line through the three things the rule offers: the text the console would
// show, the converted line, and the message that quotes the first and proposes the second.
TEST(CheckerRulesTest, CodePageFindingShowsTheConsoleTextAndConvertsTheLine) {
    const std::string line = Utf8ToCp1252("echo Opération terminée");
    // The input goes in as CP1252 and the result comes back as CP1252, hence the two conversions.
    // The byte E9 is é in CP1252 but Ú in code page 850, so "Opération" becomes "OpÚration".
    EXPECT_EQ(Cp1252ToUtf8(ConsoleRendering(Utf8ToCp1252("Opération"))), "OpÚration");
    // Each é changes from E9 to 82 and the ASCII characters keep their bytes, so the line has the
    // same length before and after.
    EXPECT_EQ(ConvertLineToOem(line),
              "echo Op\x82ration termin\x82"
              "e");
    // The harmless first line puts the accented one at index 1, which shows that the message adds
    // one and says "Ligne 2".
    const std::vector<std::string> lines = {"@echo off", line};
    const std::vector<CheckFinding> findings = CheckScript(lines);
    // A fatal check, because the lines below index findings[0] and would read past the end of an
    // empty list.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].rule, CheckRule::CodePage);
    EXPECT_EQ(Cp1252ToUtf8(findings[0].message),
              "[Vérification] Ligne 2 : la console (page de codes 850) affichera « OpÚration terminÚe ». "
              "Double-cliquez pour convertir cette ligne de ANSI en OEM.");
}

// One script with three separate problems, each message checked word for word, including the
// variable name and the suggested correction built from the script's own text.
TEST(CheckerRulesTest, MessagesNameTheLineTheProblemAndTheFix) {
    const std::vector<std::string> lines = ToCp1252({"if exist a (", "  set total=1", "  echo %total%", ")",
                                                     "set nom = Paul", "set /p nom=", "if %nom%==Paul echo oui"});
    const std::vector<CheckFinding> findings = CheckScript(lines);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(Cp1252ToUtf8(findings[0].message),
              "[Vérification] Ligne 3 : %total% est lu dans le bloc entre parenthèses qui le modifie (ligne 2) : la "
              "lecture donne la valeur d'avant le bloc. Ajoutez 'setlocal enabledelayedexpansion' et lisez !total!.");
    EXPECT_EQ(Cp1252ToUtf8(findings[1].message),
              "[Vérification] Ligne 5 : les espaces autour de '=' comptent : la variable s'appelle 'nom ' avec "
              "l'espace, et sa valeur commence par un espace. Écrivez 'set nom=Paul'.");
    EXPECT_EQ(Cp1252ToUtf8(findings[2].message),
              "[Vérification] Ligne 7 : si %nom% est vide, la comparaison de 'if' est incomplète et le script "
              "s'arrête sur une erreur de syntaxe. Mettez les deux côtés entre guillemets : \"%nom%\"==\"...\".");
}

// Findings are ordered by line although different rules produce them. Two findings on one line
// have a fixed order as well: "echo Prêt !" has a bang that delayed expansion eats and an accent,
// and VanishingBang comes before CodePage.
TEST(CheckerRulesTest, FindingsComeInLineOrderAcrossRules) {
    const std::vector<std::string> lines =
        ToCp1252({"setlocal enabledelayedexpansion", "echo Prêt !", ")", "set a = b"});
    // Pairs of line and rule are enough here; the message wording is checked by the tests above.
    std::vector<std::pair<std::int32_t, CheckRule>> found;
    for (const CheckFinding& finding : CheckScript(lines))
        found.emplace_back(finding.lineIndex, finding.rule);
    EXPECT_EQ(found, (std::vector<std::pair<std::int32_t, CheckRule>>{{1, CheckRule::VanishingBang},
                                                                      {1, CheckRule::CodePage},
                                                                      {2, CheckRule::Parenthesis},
                                                                      {3, CheckRule::SetBlanks}}));
}

// Fragments that stop in the middle of a construct: an open quote, a caret or percent sign with
// nothing after it, an if or for without its operands, an empty line. They form one script, so
// whatever state the scan carries from one fragment reaches the next.
TEST(CheckerRulesTest, UnbalancedLinesNeverBreakTheScan) {
    const std::vector<std::string> lines = {"",       "(((", "\"",           "^",   "%",   "%~",    "if",
                                            "if ==",  "for", "for %%a in (", ")))", "set", "set =", "exit",
                                            "call :", "!",   "echo %"};
    // The findings are not compared; the call only has to come back from such input.
    EXPECT_NO_FATAL_FAILURE(CheckScript(lines));
}

}  // namespace
}  // namespace quillon::analysis
