/*
 * Checks the batch text generated to run a document, either whole or one command at a time, with
 * breakpoint lines added in between. TextOf loads raw bytes the way a saved document is read, and
 * the wrapper functions return the bytes to compare. Breakpoint lines count from 0, while the
 * numbers shown to the user count from 1. The later tests cover commands continued by a caret,
 * where added lines have to move to the start or the end of the whole command. The automatic pause
 * footer, when asked for, comes after everything else.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/encoding/utf.h"
#include "core/text/lines.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/line_by_line_wrapper.h"
#include "tests/host/run/run_test_support.h"

namespace quillon::run {
namespace {

// Goes through a real Document so that the line breaks are detected from the bytes and not chosen
// by the test.
text::SplitText TextOf(std::string_view saved) {
    document::Document document;
    document.Load(saved);
    return DocumentText(document);
}

// A wrapper written with CR alone would be one single line to the interpreter, and one with LF alone is read
// unreliably; every wrapper line ends with CR LF whatever the document's own break.
TEST(RunCurrentFileWrapper, WithoutBreakpointsItIsTheTextWithCrLfBreaks) {
    // A final break ends the last line and adds no empty one: "a\nb\n" and "a\r\nb" both give two
    // lines. An empty document still counts as one empty line.
    const struct {
        const char* label;
        std::string saved;
        std::string wrapper;
    } cases[] = {
        {"empty document", "", "\r\n"},
        {"CR LF without a final break", "a\r\nb", "a\r\nb\r\n"},
        {"LF breaks", "a\nb\n", "a\r\nb\r\n"},
        {"CR breaks", "a\rb", "a\r\nb\r\n"},
        {"CR breaks and empty lines", "echo \xE9\xFF\r\r\rver", "echo \xE9\xFF\r\n\r\n\r\nver\r\n"},
        {"CR LF and empty lines", "x\r\n\r\n\r\n", "x\r\n\r\n\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CurrentFileWrapperBytes(TextOf(c.saved), {}, AutoPause::Off), c.wrapper) << c.label;
        EXPECT_EQ(CurrentFileWrapperBytes(TextOf(c.saved), {}, AutoPause::On), c.wrapper + AutoPauseFooterBytes())
            << c.label;
        // The step-by-step wrapper takes no breakpoints and has to give the same bytes as the
        // plain wrapper without footer.
        EXPECT_EQ(StepByStepWrapperBytes(TextOf(c.saved)), c.wrapper) << c.label;
    }
}

// A function, not a global: the conversion table must not depend on the order of static initialisation.
std::string ShowLine3() {
    return Oem("@echo.\r\n@echo ╔" + Rule() +
               "╗\r\n@echo ║ Point d'arrêt atteint à la ligne 3                 ║\r\n@echo ╚" + Rule() + "╝\r\n") +
           "@echo * Valeur de la ligne : copy %src% ^> nul\r\n" +
           Oem("@echo Pressez une touche pour continuer.\r\n@pause>nul\r\n");
}

// Plain ASCII that needs no conversion, so this one can be a global.
const std::string kLineByLineHeader =
    "@echo off\r\n"
    "if \"%os%\"==\"Windows_NT\" title Execution ligne par ligne par Quillon\r\n"
    "REM if \"%os%\"==\"Windows_NT\" color F0\r\n"
    "cls\r\n";

// The line-by-line wrapper's first four lines before a command on a one-digit line number.
std::string Prompt(int lineNumber) {
    // The number and its blanks fill nine characters, so the eight blanks written here suit one
    // digit only; a longer number would push the frame's right side out.
    return Oem("echo.\r\necho ╔" + Rule() + "╗\r\necho ║ Pressez une touche pour exécuter la ligne " +
               std::to_string(lineNumber) + "        ║\r\necho ╚" + Rule() + "╝\r\n");
}

// Calls BreakpointLines directly, without a wrapper around it. The line's text matters to
// ShowLine, which echoes it; the other expected texts don't contain it.
TEST(RunBreakpointLines, EachActionInjectsItsLines) {
    const std::string line = "copy %src% > nul";
    const struct {
        const char* label;
        Breakpoint breakpoint;
        std::string expected;
    } cases[] = {
        {"show the line's value in a frame", {2, BreakpointAction::ShowLine, {}}, ShowLine3()},
        {"pause", {2, BreakpointAction::Pause, {}}, "@pause\r\n"},
        {"list the variables",
         {2, BreakpointAction::ListVariables, {}},
         Oem("@echo.\r\n@echo Variables déclarées à la ligne 3 :\r\n@set\r\n@pause\r\n")},
        {"user's code as typed, CP1252, every line ended by CR LF",
         {2, BreakpointAction::RunCode, "echo \xE9\ndir\r\nver"},
         "echo \xE9\r\ndir\r\nver\r\n"},
        {"empty code adds nothing", {2, BreakpointAction::RunCode, ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BreakpointLines(c.breakpoint, line), c.expected) << c.label;
    // Measured after conversion, when a frame character is one byte instead of several in UTF-8.
    // 54 is the rule of 52 and its two corners.
    ASSERT_EQ(Oem("║ Point d'arrêt atteint à la ligne 3                 ║").size(), 54u) << "frame width";
}

TEST(RunCurrentFileWrapper, BreakpointsStopBeforeTheirLineOrAfterALabel) {
    const std::string lf = "@echo off\nset src=a\ncopy %src% > nul\n:fin\n";
    const std::vector<Breakpoint> breakpoints = {
        {3, BreakpointAction::Pause, {}},
        {2, BreakpointAction::ShowLine, {}},
        {2, BreakpointAction::RunCode, "echo avant"},
        {0, BreakpointAction::RunCode, "rem premier"},
        {40, BreakpointAction::Pause, {}},  // past the last line: ignored
    };
    // The pause for ":fin" stands after the label because a goto lands behind it: a stop placed
    // before the label would be jumped over.
    const std::string expected = "rem premier\r\n@echo off\r\nset src=a\r\n" + ShowLine3() +
                                 "echo avant\r\ncopy %src% > nul\r\n:fin\r\n@pause\r\n";
    EXPECT_EQ(CurrentFileWrapperBytes(TextOf(lf), breakpoints, AutoPause::Off), expected);
    EXPECT_EQ(CurrentFileWrapperBytes(TextOf(lf), breakpoints, AutoPause::On), expected + AutoPauseFooterBytes());
}

TEST(RunLineByLineWrapper, BreakpointsSurroundTheEightLines) {
    const std::vector<std::string> lines = {"rem titre", "  :boucle", "ver", ":: fin"};
    const std::vector<Breakpoint> breakpoints = {
        {0, BreakpointAction::Pause, {}},
        {1, BreakpointAction::RunCode, "set n=1"},
        {2, BreakpointAction::Pause, {}},
        {3, BreakpointAction::RunCode, "echo fin"},
    };
    // The same document without breakpoints serves as the base, and the expected text is made by
    // inserting the added lines into it. The test thus checks their places without spelling out
    // the prompts again.
    const std::string plain = LineByLineWrapperBytes(lines, {}, AutoPause::Off);
    const std::string marked = LineByLineWrapperBytes(lines, breakpoints, AutoPause::Off);

    const std::string labelCommand = "pause>nul\r\necho.\r\n  :boucle\r\n";
    // The blank echo and the frame's top-left corner mark the start of a prompt. The label has
    // such a prompt too, so the search for this one has to begin after labelAt.
    const std::string verPrompt = "echo.\r\necho \xC9";
    const auto labelAt = plain.find(labelCommand);
    ASSERT_NE(labelAt, std::string::npos) << plain;
    const auto verAt = plain.find(verPrompt, labelAt);
    ASSERT_NE(verAt, std::string::npos) << plain;

    // A skipped line still gets its breakpoint where it stands; a label's comes right after the label itself.
    std::string expected = plain;
    // Inserted from the end towards the start, since an insertion shifts what follows it and would
    // make the offsets found in the plain text wrong for later positions.
    expected.insert(plain.size(), "echo fin\r\n");
    expected.insert(verAt, "@pause\r\n");
    expected.insert(labelAt + labelCommand.size(), "set n=1\r\n");
    // Adds the five characters of "cls\r\n", to stand behind the header. The first line is a
    // skipped comment, so its stop comes straight after.
    const auto headerEnd = plain.find("cls\r\n") + 5;
    expected.insert(headerEnd, "@pause\r\n");
    EXPECT_EQ(marked, expected);
}

// Shared by both caret tests. The lines are given already split, without their breaks.
struct ContinuationCase {
    const char* label;
    std::vector<std::string> lines;
    std::vector<Breakpoint> breakpoints;
    AutoPause autoPause;
    std::string expected;  // the footer, when on, follows
};

Breakpoint PauseAt(std::size_t line) {
    return {line, BreakpointAction::Pause, {}};
}

Breakpoint CodeAt(std::size_t line, std::string code) {
    return {line, BreakpointAction::RunCode, std::move(code)};
}

// A line ending with an odd number of "^" joins the next line to its command: nothing may come between them, and a
// command the text leaves open must not swallow the wrapper's next line.
TEST(RunCurrentFileWrapper, AddedLinesNeverSplitACommandContinuedByACaret) {
    const ContinuationCase cases[] = {
        {"a stop on a continued line comes before the command's first line",
         {"copy a.txt ^", "b.txt", "ver"},
         {PauseAt(1)},
         AutoPause::Off,
         "@pause\r\ncopy a.txt ^\r\nb.txt\r\nver\r\n"},
        {"three lines in one command",
         {"echo a ^", "b ^", "c", "ver"},
         {PauseAt(2), PauseAt(3)},
         AutoPause::Off,
         "@pause\r\necho a ^\r\nb ^\r\nc\r\n@pause\r\nver\r\n"},
        {"the stops of one command keep the order of their lines",
         {"copy a ^", "b"},
         {CodeAt(1, "rem deux"), CodeAt(0, "rem un")},
         AutoPause::Off,
         "rem un\r\nrem deux\r\ncopy a ^\r\nb\r\n"},
        {"a doubled caret is no continuation",
         {"echo a^^", "ver"},
         {PauseAt(1)},
         AutoPause::Off,
         "echo a^^\r\n@pause\r\nver\r\n"},
        {"a caret inside an open string is no continuation",
         {"echo \"a ^", "ver"},
         {PauseAt(1)},
         AutoPause::Off,
         "echo \"a ^\r\n@pause\r\nver\r\n"},
        {"a rem ending with a caret comments out the next line",
         {"rem a ^", "echo b", "ver"},
         {PauseAt(1)},
         AutoPause::Off,
         "@pause\r\nrem a ^\r\necho b\r\nver\r\n"},
        {"a colon line continuing a command is no label",
         {"echo a ^", ":b", "ver"},
         {PauseAt(1)},
         AutoPause::Off,
         "@pause\r\necho a ^\r\n:b\r\nver\r\n"},
        {"a label's stop still comes after it",
         {"echo a ^", "b", ":fin", "ver"},
         {PauseAt(2)},
         AutoPause::Off,
         "echo a ^\r\nb\r\n:fin\r\n@pause\r\nver\r\n"},
        {"a text ending inside a command is closed by a blank line before the footer",
         {"ver", "echo fin ^"},
         {},
         AutoPause::On,
         "ver\r\necho fin ^\r\n \r\n"},
        {"without anything behind it the open command stays as it is",
         {"ver", "echo fin ^"},
         {},
         AutoPause::Off,
         "ver\r\necho fin ^\r\n"},
        {"breakpoint code ending with a caret is closed before the user's line",
         {"ver"},
         {CodeAt(0, "echo x ^")},
         AutoPause::Off,
         "echo x ^\r\n \r\nver\r\n"},
    };
    // The blank line that closes an open command belongs to the expected text, not to the footer.
    // Without it the caret would draw the footer's first line into the user's command.
    for (const auto& c : cases) {
        const std::string footer = c.autoPause == AutoPause::On ? AutoPauseFooterBytes() : std::string();
        EXPECT_EQ(CurrentFileWrapperBytes({c.lines, text::LineBreak::CrLf}, c.breakpoints, c.autoPause),
                  c.expected + footer)
            << c.label;
    }
}

// The same commands in the line-by-line wrapper: one prompt for the whole command, numbered by its first line, an
// echo of each of its lines, then its lines together.
TEST(RunLineByLineWrapper, ACommandContinuedByACaretIsPromptedOnce) {
    // The echoed copy of "copy a.txt ^" ends with two carets, so the echo prints one and stays a
    // command of its own, while the copy to be run keeps its single caret and joins "b.txt". After
    // the skipped comment and the line it swallows, the next prompt shows 3: numbers follow the
    // document, not the count of prompts.
    const ContinuationCase cases[] = {
        {"a stop on a continued line comes before the command's prompt",
         {"copy a.txt ^", "b.txt"},
         {PauseAt(1)},
         AutoPause::Off,
         "@pause\r\n" + Prompt(1) + Oem("echo * Valeur de la ligne : ") + "copy a.txt ^^\r\n" +
             Oem("echo * Valeur de la ligne : ") + "b.txt\r\npause>nul\r\necho.\r\ncopy a.txt ^\r\nb.txt\r\n"},
        {"a comment ending with a caret is skipped with the line it comments out",
         {"rem a ^", "echo b", "ver"},
         {},
         AutoPause::Off,
         Prompt(3) + Oem("echo * Valeur de la ligne : ") + "ver\r\npause>nul\r\necho.\r\nver\r\n"},
        {"a text ending inside a command is closed by a blank line before the footer",
         {"echo fin ^"},
         {},
         AutoPause::On,
         Prompt(1) + Oem("echo * Valeur de la ligne : ") + "echo fin ^^\r\npause>nul\r\necho.\r\necho fin ^\r\n \r\n"},
    };
    for (const auto& c : cases) {
        const std::string footer = c.autoPause == AutoPause::On ? AutoPauseFooterBytes() : std::string();
        EXPECT_EQ(LineByLineWrapperBytes(c.lines, c.breakpoints, c.autoPause), kLineByLineHeader + c.expected + footer)
            << c.label;
    }
}

}  // namespace
}  // namespace quillon::run
