/*
 * Pins down how text is cut into lines and put back together, and how single lines are trimmed and
 * lower-cased. SplitLines yields the lines and one break style, which JoinLines takes to write the
 * text again. The round trip is exact only for text that ends with its own uniform break.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/line_text.h"
#include "core/text/lines.h"

namespace quillon::text {
namespace {

TEST(SplitLines, BreaksAndStyle) {
    struct Case {
        const char* label;
        std::string bytes;
        std::vector<std::string> lines;
        LineBreak style;
    };
    // A final break closes the last line and opens no new one. Lf or Cr is reported only when each
    // break is of that kind; a mixture, or no break at all, gives CrLf. LF followed by CR is read
    // as two breaks, which leaves an empty line between them. The NUL case passes a length of 3
    // because the plain constructor would stop at the zero byte.
    const Case cases[] = {
        {"empty text is one empty line", "", {""}, LineBreak::CrLf},
        {"no break", "echo", {"echo"}, LineBreak::CrLf},
        {"crlf", "a\r\nb\r\n", {"a", "b"}, LineBreak::CrLf},
        {"lf alone", "a\nb\n", {"a", "b"}, LineBreak::Lf},
        {"cr alone", "a\rb\r", {"a", "b"}, LineBreak::Cr},
        {"no final break", "a\r\nb", {"a", "b"}, LineBreak::CrLf},
        {"lone break", "\r\n", {""}, LineBreak::CrLf},
        {"empty lines kept", "a\r\n\r\n\r\nb", {"a", "", "", "b"}, LineBreak::CrLf},
        {"lf cr is two breaks, and mixed", "a\n\rb", {"a", "", "b"}, LineBreak::CrLf},
        {"mixed breaks are crlf", "a\rb\r\nc\nd", {"a", "b", "c", "d"}, LineBreak::CrLf},
        {"one stray cr before crlf lines", "x\ry\r\nz\r\n", {"x", "y", "z"}, LineBreak::CrLf},
        {"lf throughout, final crlf", "a\nb\r\n", {"a", "b"}, LineBreak::CrLf},
        {"cr throughout but one lf", "a\rb\rc\nd\r", {"a", "b", "c", "d"}, LineBreak::CrLf},
        {"one lone cr", "\r", {""}, LineBreak::Cr},
        {"trailing blanks kept", "set x=a \r\n", {"set x=a "}, LineBreak::CrLf},
        {"nul byte kept", std::string("a\0b", 3), {std::string("a\0b", 3)}, LineBreak::CrLf},
    };
    for (const auto& c : cases) {
        const SplitText split = SplitLines(c.bytes);
        EXPECT_EQ(split.lines, c.lines) << c.label;
        EXPECT_EQ(split.lineBreak, c.style) << c.label;
    }
}

TEST(JoinLines, EveryLineEndsWithTheStyleBreak) {
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(JoinLines({"a", "b"}, LineBreak::Lf), "a\nb\n");
    EXPECT_EQ(JoinLines({"a", "b"}, LineBreak::Cr), "a\rb\r");
    // No lines and one empty line differ: the latter still gets its break. Since SplitLines turns
    // empty text into one empty line, joining that gives CRLF rather than nothing.
    EXPECT_EQ(JoinLines({""}), "\r\n");
    EXPECT_EQ(JoinLines({}), "");
}

TEST(JoinLines, SplitThenJoinKeepsATextThatEndsWithItsBreak) {
    for (const std::string text : {"a\r\nb\r\n", "x\ny\n\n", "@echo off\r\r", "\xE9t\xE9 \r\n"}) {
        const SplitText split = SplitLines(text);
        EXPECT_EQ(JoinLines(split.lines, split.lineBreak), text);
    }
}

TEST(LineText, TrimAndLowerCaseAsTheLineRulesReadThem) {
    struct Case {
        const char* label;
        std::string line;
        std::string trimmed;
        std::string lowered;
    };
    // The hex escapes are split from CHO because C is a hex digit and would be read as part of the
    // escape.
    const Case cases[] = {
        {"empty", "", "", ""},
        {"only blanks", " \t\r\n", "", " \t\r\n"},
        {"blanks and controls at both ends", "\x01 \tEcho  X\t\x1f", "Echo  X", "\x01 \techo  x\t\x1f"},
        {"inner blanks kept", "a b", "a b", "a b"},
        // CP1252: "É" 0xC9 lowers to "é" 0xE9, "Œ" 0x8C to "œ" 0x9C; the division sign 0xF7 stays.
        {"accented capitals",
         "\xC9"
         "CHO \x8C\xF7",
         "\xC9"
         "CHO \x8C\xF7",
         "\xE9"
         "cho \x9C\xF7"},
        {"byte 0x21 is no blank", "!x!", "!x!", "!x!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TrimBlanks(c.line), c.trimmed) << c.label;
        EXPECT_EQ(LowerCaseCp1252(c.line), c.lowered) << c.label;
    }
}

}  // namespace
}  // namespace quillon::text
