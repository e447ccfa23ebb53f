/*
 * Checks what breakpoints add to the two kinds of run wrapper, the whole document and the line by
 * line one. Saved bytes are loaded into a document, its split text goes to the wrapper builder
 * with a list of breakpoints, and the result is compared byte for byte. Without breakpoints the
 * current file wrapper must equal the saved document, which gives the base for the other cases.
 * Breakpoint lines are counted from zero, but shown to the user from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/encoding/utf.h"
#include "core/text/lines.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/line_by_line_wrapper.h"
#include "tests/host/run_test_support.h"

namespace quillon::run {
namespace {

// Loading through Document gives the wrapper the same lines and breaks that SaveBytes starts from,
// so the two outputs can be compared directly.
text::SplitText TextOf(std::string_view saved) {
    document::Document document;
    document.Load(saved);
    return DocumentText(document);
}

TEST(RunCurrentFileWrapper, WithoutBreakpointsItIsTheSaveRoutine) {
    // Empty text, the three kinds of line break, a missing last break, bytes above 0x7F and
    // trailing blank lines: each must come out unchanged.
    const char* const documents[] = {"", "a\r\nb", "a\nb\n", "a\rb", "echo \xE9\xFF\r\n\r\n", "x\r\n\r\n\r\n"};
    for (const char* saved : documents) {
        document::Document document;
        document.Load(saved);
        EXPECT_EQ(CurrentFileWrapperBytes(TextOf(saved), {}, AutoPause::Off), document.SaveBytes()) << saved;
        EXPECT_EQ(CurrentFileWrapperBytes(TextOf(saved), {}, AutoPause::On),
                  document.SaveBytes() + AutoPauseFooterBytes())
            << saved;
        EXPECT_EQ(StepByStepWrapperBytes(TextOf(saved)), document.SaveBytes()) << saved;
    }
}

// A function, not a global: the conversion table must not depend on the order of static initialisation.
std::string ShowLine3() {
    // Only the frame and the prompts go through Oem; the document's line keeps its own bytes. Its
    // > is written ^> so that echo prints it instead of redirecting, while %src% stays bare so
    // that the run shows its value.
    return Oem("@echo.\r\n@echo ╔" + Rule() +
               "╗\r\n@echo ║ Point d'arrêt atteint à la ligne 3                 ║\r\n@echo ╚" + Rule() + "╝\r\n") +
           "@echo * Valeur de la ligne : copy %src% ^> nul\r\n" +
           Oem("@echo Pressez une touche pour continuer.\r\n@pause>nul\r\n");
}

TEST(RunBreakpointLines, EachActionInjectsItsLines) {
    const std::string line = "copy %src% > nul";
    const struct {
        const char* label;
        // Index 2 is the third line, hence the 3 in the expected messages.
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
    // 52 bars and two corners make 54 columns. Code page 850 has one byte per character, so size()
    // counts columns here, which it would not do in UTF-8.
    ASSERT_EQ(Oem("║ Point d'arrêt atteint à la ligne 3                 ║").size(), 54u) << "frame width";
}

TEST(RunCurrentFileWrapper, BreakpointsStopBeforeTheirLineOrAfterALabel) {
    const std::string lf = "@echo off\nset src=a\ncopy %src% > nul\n:fin\n";
    // Deliberately out of order: the wrapper has to place them by line, yet keep the given order
    // of the two that share index 2.
    const std::vector<Breakpoint> breakpoints = {
        {3, BreakpointAction::Pause, {}},
        {2, BreakpointAction::ShowLine, {}},
        {2, BreakpointAction::RunCode, "echo avant"},
        {0, BreakpointAction::RunCode, "rem premier"},
        {40, BreakpointAction::Pause, {}},  // past the last line: ignored
    };
    // The pause for index 3 comes after :fin, because a goto to that label would jump past
    // anything placed before it.
    const std::string expected =
        "rem premier\r\n@echo off\nset src=a\n" + ShowLine3() + "echo avant\r\ncopy %src% > nul\n:fin\n@pause\r\n";
    EXPECT_EQ(CurrentFileWrapperBytes(TextOf(lf), breakpoints, AutoPause::Off), expected)
        << "document lines keep their own break, added lines end with CR LF";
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
    const std::string plain = LineByLineWrapperBytes(lines, {}, AutoPause::Off);
    const std::string marked = LineByLineWrapperBytes(lines, breakpoints, AutoPause::Off);

    const std::string labelCommand = "pause>nul\r\necho.\r\n  :boucle\r\n";
    // Byte 0xC9 is the corner ╔ in code page 850, so this finds the start of the framed prompt for
    // ver. The search begins at the label to pass over earlier prompts.
    const std::string verPrompt = "echo.\r\necho \xC9";
    const auto labelAt = plain.find(labelCommand);
    ASSERT_NE(labelAt, std::string::npos) << plain;
    const auto verAt = plain.find(verPrompt, labelAt);
    ASSERT_NE(verAt, std::string::npos) << plain;

    // A skipped line still gets its breakpoint where it stands; a label's comes right after the label itself.
    std::string expected = plain;
    // Insertions run from the end of the text towards its start, as each one shifts what follows
    // it and the offsets were measured in the plain wrapper.
    expected.insert(plain.size(), "echo fin\r\n");
    expected.insert(verAt, "@pause\r\n");
    expected.insert(labelAt + labelCommand.size(), "set n=1\r\n");
    const auto headerEnd = plain.find("cls\r\n") + 5;
    expected.insert(headerEnd, "@pause\r\n");
    EXPECT_EQ(marked, expected);
}

}  // namespace
}  // namespace quillon::run
