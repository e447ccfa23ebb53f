/*
 * Checks the wrapper that runs a document one command at a time, asking for a key before each.
 * Wrapper builds it without breakpoints or footer, and Command spells out the block expected for
 * one command, so most expected texts are the header followed by such blocks. The tests cover the
 * number's field in the frame, the lines that get no prompt, and the escaping that lets a line be
 * displayed without being executed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "run/core/line_by_line_wrapper.h"
#include "tests/host/run/run_test_support.h"

namespace quillon::run {
namespace {

const std::string kHeader =
    "@echo off\r\n"
    "if \"%os%\"==\"Windows_NT\" title Execution ligne par ligne par Quillon\r\n"
    "REM if \"%os%\"==\"Windows_NT\" color F0\r\n"
    "cls\r\n";

// The eight lines of one command; `numberField` is the number with its blanks, `echoed` the line as echoed.
std::string Command(std::string_view numberField, std::string_view line, std::string_view echoed) {
    // Only the fixed French text goes through Oem. The line and its echoed form are added as raw
    // bytes, since a second conversion would change the accented characters of the user's command.
    return Oem("echo.\r\necho ╔" + Rule() + "╗\r\necho ║ Pressez une touche pour exécuter la ligne ") +
           std::string(numberField) + Oem("║\r\necho ╚" + Rule() + "╝\r\necho * Valeur de la ligne : ") +
           std::string(echoed) + "\r\npause>nul\r\necho.\r\n" + std::string(line) + "\r\n";
}

std::string Wrapper(const std::vector<std::string>& lines) {
    return LineByLineWrapperBytes(lines, {}, AutoPause::Off);
}

TEST(RunLineByLine, PromptLineIsExactlyAsWideAsTheFrame) {
    // Six blank lines get no prompt but still count, so the one prompt here carries the number 7.
    const std::string wrapper = Wrapper({"", "", "", "", "", "", "dir /w"});
    const std::string prompt =
        "echo \xBA Pressez une touche pour ex\x82"
        "cuter la ligne 7        \xBA\r\n";
    EXPECT_NE(wrapper.find(prompt), std::string::npos) << wrapper;
    EXPECT_NE(wrapper.find("echo * Valeur de la ligne : dir /w\r\n"), std::string::npos) << wrapper;
    // The 52 is written out instead of taken from Rule(), which ties the width of the frame to a
    // number outside the helper.
    EXPECT_NE(wrapper.find("echo \xC9" + std::string(52, '\xCD') + "\xBB\r\n"), std::string::npos);
}

TEST(RunLineByLine, NumberFieldPadsToNineCharacters) {
    // Blanks make up for the digits (one digit and eight blanks, three digits and six), so the
    // frame's right side stays in place.
    const struct {
        std::size_t lineNumber;
        std::string field;
    } cases[] = {
        {1, "1        "},
        {10, "10       "},
        {100, "100      "},
    };
    for (const auto& c : cases) {
        // Only the last line is a command, so the wrapper holds one prompt.
        std::vector<std::string> lines(c.lineNumber);
        lines.back() = "ver";
        EXPECT_EQ(Wrapper(lines), kHeader + Command(c.field, "ver", "ver")) << c.lineNumber;
    }
}

TEST(RunLineByLine, SkipsBlankCommentAndDoubleColonLines) {
    // The start of the line decides, after blanks and in either case, so "remark" is skipped like
    // "rem". A double colon is skipped while a label with a single colon is kept, because goto
    // needs it in the wrapper. "@rem" starts with another character and counts as a command.
    const struct {
        const char* label;
        std::vector<std::string> lines;
        std::string body;
    } cases[] = {
        {"only blanks, comments and :: lines",
         {"", "   ", "\t", "rem x", "REM", "  Rem indented", ":: note", "remark"},
         ""},
        {"gaps in the numbering",
         {"rem titre", "", "echo a", "::", "echo b"},
         Command("3        ", "echo a", "echo a") + Command("5        ", "echo b", "echo b")},
        {"labels are commands too",
         {":debut", "goto debut"},
         Command("1        ", ":debut", ":debut") + Command("2        ", "goto debut", "goto debut")},
        {"indentation kept in echo and copy", {"   copy a b"}, Command("1        ", "   copy a b", "   copy a b")},
        {"@rem is not a comment", {"@rem x"}, Command("1        ", "@rem x", "@rem x")},
        {"CP1252 bytes of the line untouched",
         {"echo \xE9t\xE9"},
         Command("1        ", "echo \xE9t\xE9", "echo \xE9t\xE9")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrapper(c.lines), kHeader + c.body) << c.label;
}

TEST(RunLineByLine, EchoOfTheLineCannotRedirectChainOrCloseABlock) {
    // Outside quotes a caret is put before each special character, the caret included, so "a^&b"
    // becomes "a^^^&b". Inside quotes these characters are harmless and stay as they are.
    // Variables aren't escaped, so the echo shows their value. At the end of the line the carets
    // are made even, quotes or not: three become four.
    const struct {
        std::string line;
        std::string echoed;
    } cases[] = {
        {"dir > liste.txt", "dir ^> liste.txt"},
        {"cd .. & del /q *.tmp", "cd .. ^& del /q *.tmp"},
        {"type a | sort", "type a ^| sort"},
        {")", "^)"},
        {"if exist a (", "if exist a ^("},
        {"echo a^&b", "echo a^^^&b"},
        {"find \"a & b\" x.txt >nul", "find \"a & b\" x.txt ^>nul"},
        {"echo %PATH%", "echo %PATH%"},
        // A caret left odd at the end would join the echo to the wrapper's next line, whatever made it odd.
        {"echo \"a ^", "echo \"a ^^"},
        {"echo %\"% ^", "echo %\"% ^^"},
        {"echo \"^^^", "echo \"^^^^"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Wrapper({c.line}), kHeader + Command("1        ", c.line, c.echoed)) << c.line;
}

TEST(RunLineByLine, FooterFollowsTheCommands) {
    const std::string wrapper = LineByLineWrapperBytes({"rem", "ver"}, {}, AutoPause::On);
    // Header and ending are checked separately here, as the whole footer is compared in its own
    // test.
    EXPECT_EQ(wrapper.substr(0, kHeader.size()), kHeader);
    EXPECT_TRUE(wrapper.ends_with(Oem("echo Appuyez sur une touche pour terminer.\r\npause>nul\r\ncls\r\n")));
    // Skipped lines leave no trace, so this document gives the same bytes as one without lines.
    EXPECT_EQ(LineByLineWrapperBytes({"", "rem"}, {}, AutoPause::On), LineByLineWrapperBytes({}, {}, AutoPause::On))
        << "a document of blank and comment lines is header and footer only";
}

}  // namespace
}  // namespace quillon::run
