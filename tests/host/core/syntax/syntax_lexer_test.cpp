/*
 * Tests the lexer that splits one line of a batch script into coloured tokens, and the keyword
 * table behind it. LexBatchLine takes a line and the LineState left by the line before, fills a
 * vector of tokens and returns the state for the next line; the state packs into a byte. Tables
 * give the tokens of chosen lines and sequences, both sides rendered as text for comparison. Very
 * long and random lines then check what must hold for any input: the tokens cover the line without
 * gaps.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/batch_keywords.h"
#include "core/syntax/batch_lexer.h"

namespace quillon::syntax {
namespace {

using K = TokenKind;

// Gives the text of a token instead of its offsets, which keeps the tables readable. Where tokens
// start and how long they are is checked through the text that Render cuts out of the line.
struct Expected {
    TokenKind kind;
    std::string_view text;
};

// "keyword[echo] text[ off]": readable in a failure message and exact in a comparison.
std::string Render(std::string_view line, const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        if (!out.empty())
            out += ' ';
        out += TokenKindName(t.kind);
        out += '[';
        // Cuts the text out by the token's own start and length, so a wrong position shows up as
        // wrong text. A start past the end of the line makes substr throw.
        out += line.substr(t.start, t.length);
        out += ']';
    }
    return out;
}

// Must write the same format as the overload above, because the tests compare the two strings.
std::string Render(const std::vector<Expected>& expected) {
    std::string out;
    for (const Expected& e : expected) {
        if (!out.empty())
            out += ' ';
        out += TokenKindName(e.kind);
        out += '[';
        out += e.text;
        out += ']';
    }
    return out;
}

struct LineCase {
    const char* label;
    std::string_view line;
    std::vector<Expected> tokens;
};

TEST(LexBatchLine, SingleLinesGiveTheExpectedTokens) {
    // Position decides what a word is: rem opens a comment in "@rem x", where a command may stand,
    // but is plain text in "echo rem". Blanks separate prose from variables: in "50% fait, 20%
    // reste" a blank follows the first percent before any colon, so all of it stays text, while
    // "%v:a b=c%" has its blank after the colon and is a variable. Quotes hide operators but not
    // variables, so "%x%" in quotes gives string, variable, string. Neighbouring plain words and
    // blanks form a single text token.
    const LineCase cases[] = {
        {"empty line has no token", "", {}},
        {"blank line is text", "  \t", {{K::Text, "  \t"}}},
        {"echo off behind @", "@echo off", {{K::Symbol, "@"}, {K::Keyword, "echo"}, {K::Text, " off"}}},
        {"REM in capitals comments out variables too", "REM x %1", {{K::Comment, "REM x %1"}}},
        {"rem alone", "rem", {{K::Comment, "rem"}}},
        {"double colon comment", ":: note", {{K::Comment, ":: note"}}},
        {"indented double colon comment", "  :: note", {{K::Text, "  "}, {K::Comment, ":: note"}}},
        {"@rem keeps its @ apart", "@rem x", {{K::Symbol, "@"}, {K::Comment, "rem x"}}},
        {"rem after &",
         "dir & rem note",
         {{K::Keyword, "dir"}, {K::Text, " "}, {K::Operator, "&"}, {K::Text, " "}, {K::Comment, "rem note"}}},
        {"a word starting with rem is no comment", "remarque x", {{K::Text, "remarque x"}}},
        {"rem as echo text is no comment", "echo rem", {{K::Keyword, "echo"}, {K::Text, " rem"}}},
        {"label line", ":fin", {{K::Label, ":fin"}}},
        {"indented label line with trailing words",
         "  :fin du script",
         {{K::Text, "  "}, {K::Label, ":fin du script"}}},
        {"goto target is a label", "goto fin", {{K::Keyword, "goto"}, {K::Text, " "}, {K::Label, "fin"}}},
        {"goto :eof", "GOTO :eof", {{K::Keyword, "GOTO"}, {K::Text, " "}, {K::Label, ":eof"}}},
        {"goto through a variable", "goto %choix%", {{K::Keyword, "goto"}, {K::Text, " "}, {K::Variable, "%choix%"}}},
        {"call of a label and a parameter",
         "call :sub %1",
         {{K::Keyword, "call"}, {K::Text, " "}, {K::Label, ":sub"}, {K::Text, " "}, {K::Variable, "%1"}}},
        {"call of a program", "call autre.bat", {{K::Keyword, "call"}, {K::Text, " autre.bat"}}},
        {"path modifier on a parameter",
         "set x=%~dp0bin",
         {{K::Keyword, "set"}, {K::Text, " x="}, {K::Variable, "%~dp0"}, {K::Text, "bin"}}},
        {"parameters, all parameters, modifiers and a path search",
         "echo %~nx1 %* %0 %~$PATH:1",
         {{K::Keyword, "echo"},
          {K::Text, " "},
          {K::Variable, "%~nx1"},
          {K::Text, " "},
          {K::Variable, "%*"},
          {K::Text, " "},
          {K::Variable, "%0"},
          {K::Text, " "},
          {K::Variable, "%~$PATH:1"}}},
        {"for loop",
         "for %%i in (*.bat) do echo %%i",
         {{K::Keyword, "for"},
          {K::Text, " "},
          {K::Variable, "%%i"},
          {K::Text, " "},
          {K::Keyword, "in"},
          {K::Text, " "},
          {K::Operator, "("},
          {K::Text, "*.bat"},
          {K::Operator, ")"},
          {K::Text, " "},
          {K::Keyword, "do"},
          {K::Text, " "},
          {K::Keyword, "echo"},
          {K::Text, " "},
          {K::Variable, "%%i"}}},
        {"loop variable with modifiers",
         "echo %%~nxa %%~dpf.",
         {{K::Keyword, "echo"},
          {K::Text, " "},
          {K::Variable, "%%~nxa"},
          {K::Text, " "},
          {K::Variable, "%%~dpf"},
          {K::Text, "."}}},
        {"delayed variable and redirections",
         "echo !var! > out.txt 2>&1",
         {{K::Keyword, "echo"},
          {K::Text, " "},
          {K::Variable, "!var!"},
          {K::Text, " "},
          {K::Redirection, ">"},
          {K::Text, " out.txt "},
          {K::Redirection, "2>&1"}}},
        {"append and error handle",
         "type a >>b.log 2>nul",
         {{K::Keyword, "type"},
          {K::Text, " a "},
          {K::Redirection, ">>"},
          {K::Text, "b.log "},
          {K::Redirection, "2>"},
          {K::Keyword, "nul"}}},
        {"errorlevel test",
         "if errorlevel 1 goto err",
         {{K::Keyword, "if"},
          {K::Text, " "},
          {K::Keyword, "errorlevel"},
          {K::Text, " "},
          {K::Number, "1"},
          {K::Text, " "},
          {K::Keyword, "goto"},
          {K::Text, " "},
          {K::Label, "err"}}},
        {"doubled percent is a percent sign",
         "echo 50%% done",
         {{K::Keyword, "echo"}, {K::Text, " 50"}, {K::Escaped, "%%"}, {K::Text, " done"}}},
        {"lone percent at the end", "echo %", {{K::Keyword, "echo"}, {K::Text, " %"}}},
        {"percent signs around prose are no variable",
         "echo 50% fait, 20% reste",
         {{K::Keyword, "echo"}, {K::Text, " 50% fait, 20% reste"}}},
        {"unterminated variable", "echo %abc", {{K::Keyword, "echo"}, {K::Text, " %abc"}}},
        {"substring and replacement may hold blanks",
         "echo %date:~6,4% %v:a b=c%",
         {{K::Keyword, "echo"},
          {K::Text, " "},
          {K::Variable, "%date:~6,4%"},
          {K::Text, " "},
          {K::Variable, "%v:a b=c%"}}},
        {"exclamation marks in prose",
         "echo Attention ! Fin !",
         {{K::Keyword, "echo"}, {K::Text, " Attention ! Fin !"}}},
        {"escaped ampersand", "echo a^&b", {{K::Keyword, "echo"}, {K::Text, " a"}, {K::Escaped, "^&"}, {K::Text, "b"}}},
        {"echo text is plain", "echo Le type de date", {{K::Keyword, "echo"}, {K::Text, " Le type de date"}}},
        {"echo with a dot", "echo.", {{K::Keyword, "echo"}, {K::Text, "."}}},
        {"accented bytes belong to words",
         "copy caf\xE9 \xE9"
         "copy d\xE9l",
         {{K::Keyword, "copy"},
          {K::Text,
           " caf\xE9 \xE9"
           "copy d\xE9l"}}},
        {"keyword inside a path or a name",
         "dir C:\\copy-dir\\x.txt > nul",
         {{K::Keyword, "dir"},
          {K::Text, " C:\\copy-dir\\x.txt "},
          {K::Redirection, ">"},
          {K::Text, " "},
          {K::Keyword, "nul"}}},
        {"if else blocks close the echo text",
         "if \"%x%\"==\"oui\" (echo Oui) else (echo Non)",
         {{K::Keyword, "if"},
          {K::Text, " "},
          {K::String, "\""},
          {K::Variable, "%x%"},
          {K::String, "\""},
          {K::Operator, "=="},
          {K::String, "\"oui\""},
          {K::Text, " "},
          {K::Operator, "("},
          {K::Keyword, "echo"},
          {K::Text, " Oui"},
          {K::Operator, ")"},
          {K::Text, " "},
          {K::Keyword, "else"},
          {K::Text, " "},
          {K::Operator, "("},
          {K::Keyword, "echo"},
          {K::Text, " Non"},
          {K::Operator, ")"}}},
        {"operators inside a string are text of the string",
         "echo \"a & b\" | find \"a\"",
         {{K::Keyword, "echo"},
          {K::Text, " "},
          {K::String, "\"a & b\""},
          {K::Text, " "},
          {K::Operator, "|"},
          {K::Text, " find "},
          {K::String, "\"a\""}}},
        {"unterminated string runs to the end",
         "echo \"abc 100%",
         {{K::Keyword, "echo"}, {K::Text, " "}, {K::String, "\"abc 100%"}}},
        {"set /a and a following command",
         "set /a n=%n%+1 & goto :boucle",
         {{K::Keyword, "set"},
          {K::Text, " /a n="},
          {K::Variable, "%n%"},
          {K::Text, "+1 "},
          {K::Operator, "&"},
          {K::Text, " "},
          {K::Keyword, "goto"},
          {K::Text, " "},
          {K::Label, ":boucle"}}},
        {"conditional operators",
         "md x && cd x || exit /b 2",
         {{K::Keyword, "md"},
          {K::Text, " x "},
          {K::Operator, "&&"},
          {K::Text, " "},
          {K::Keyword, "cd"},
          {K::Text, " x "},
          {K::Operator, "||"},
          {K::Text, " "},
          {K::Keyword, "exit"},
          {K::Text, " /b "},
          {K::Number, "2"}}},
        {"quoted program",
         "\"C:\\Program Files\\app.exe\" /x",
         {{K::String, "\"C:\\Program Files\\app.exe\""}, {K::Text, " /x"}}},
        {"@ only in front of a command", "echo a@b", {{K::Keyword, "echo"}, {K::Text, " a@b"}}},
    };
    // One vector serves all the cases, so the lexer has to replace what the previous line left in
    // it; leftover tokens would appear in the rendered text.
    std::vector<Token> tokens;
    for (const auto& c : cases) {
        // An empty state stands for a first line: nothing continued and no block open.
        LexBatchLine(c.line, {}, tokens);
        EXPECT_EQ(Render(c.line, tokens), Render(c.tokens)) << c.label;
    }
}

struct FollowingLine {
    std::string_view line;
    std::vector<Expected> tokens;
    // The state this line must leave, which is also the one the next line is lexed from.
    LineState after;
};

struct SequenceCase {
    const char* label;
    std::vector<FollowingLine> lines;
};

// Lines lexed in order, each from the state the previous one left.
TEST(LexBatchLine, StateCarriesToTheNextLine) {
    const LineState none{};
    // The kind of continuation decides how the next line is read: after an echo, "echo b" is plain
    // text; after a command, ":b" is no label; after rem, the whole line is a comment. Open blocks
    // change the meaning of a bracket. With one block open, the ")" in "echo vu (ok)" closes it,
    // since the "(" in echo text is not counted. The count is then 0, and the same bracket on the
    // next line is just text.
    const SequenceCase cases[] = {
        {"caret continues the echo text",
         {{"echo a ^", {{K::Keyword, "echo"}, {K::Text, " a "}, {K::Escaped, "^"}}, {Continuation::Text, 0}},
          {"echo b", {{K::Text, "echo b"}}, none}}},
        {"caret continues a command; a colon there is no label",
         {{"copy a ^", {{K::Keyword, "copy"}, {K::Text, " a "}, {K::Escaped, "^"}}, {Continuation::Command, 0}},
          {":b > nul", {{K::Text, ":b "}, {K::Redirection, ">"}, {K::Text, " "}, {K::Keyword, "nul"}}, none}}},
        {"caret at the end of rem comments out the next line",
         {{"rem un ^", {{K::Comment, "rem un ^"}}, {Continuation::Comment, 0}},
          {"echo deux", {{K::Comment, "echo deux"}}, none},
          {"echo trois", {{K::Keyword, "echo"}, {K::Text, " trois"}}, none}}},
        {"doubled caret is an escaped caret",
         {{"rem ^^", {{K::Comment, "rem ^^"}}, none},
          {"echo a^^", {{K::Keyword, "echo"}, {K::Text, " a"}, {K::Escaped, "^^"}}, none}}},
        {"caret inside an open string does not continue",
         {{"echo \"a ^", {{K::Keyword, "echo"}, {K::Text, " "}, {K::String, "\"a ^"}}, none}}},
        {"an open block ends the echo text on the following line",
         {{"if exist x (",
           {{K::Keyword, "if"}, {K::Text, " "}, {K::Keyword, "exist"}, {K::Text, " x "}, {K::Operator, "("}},
           {Continuation::None, 1}},
          {"  echo vu (ok)", {{K::Text, "  "}, {K::Keyword, "echo"}, {K::Text, " vu (ok"}, {K::Operator, ")"}}, none},
          {"echo (ok)", {{K::Keyword, "echo"}, {K::Text, " (ok)"}}, none}}},
        {"labels and comments keep the open blocks",
         {{"(", {{K::Operator, "("}}, {Continuation::None, 1}},
          {":: note", {{K::Comment, ":: note"}}, {Continuation::None, 1}},
          {")", {{K::Operator, ")"}}, none}}},
    };
    std::vector<Token> tokens;
    for (const auto& c : cases) {
        // Each case starts afresh, so a wrong state cannot leak into the next one.
        LineState state{};
        for (const auto& step : c.lines) {
            // Feeds back the state the lexer really returned, not the expected one, so an error in
            // one line may also show in those after it.
            state = LexBatchLine(step.line, state, tokens);
            EXPECT_EQ(Render(step.line, tokens), Render(step.tokens)) << c.label << ", line: " << step.line;
            EXPECT_EQ(state.Pack(), step.after.Pack()) << c.label << ", line: " << step.line;
        }
    }
}

TEST(LineState, PacksIntoOneByteAndBack) {
    // Tries each of the four continuations with no block, one, a middle value and the maximum,
    // since a count that spilled into the bits of the continuation would show at the high end.
    for (const Continuation continuation :
         {Continuation::None, Continuation::Command, Continuation::Text, Continuation::Comment}) {
        for (const std::uint8_t blocks :
             {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{17}, LineState::kMaxOpenBlocks}) {
            const LineState state{continuation, blocks};
            EXPECT_EQ(LineState::Unpack(state.Pack()), state) << "blocks " << int{blocks};
        }
    }
}

TEST(LineState, OpenBlocksStopCountingAtTheMaximum) {
    std::vector<Token> tokens;
    // 100 brackets are more than the count can hold: beside four continuations, one byte has room
    // for at most 64 different counts. The count must stop at its maximum; if it wrapped round,
    // the lexer would take open blocks for closed ones.
    const std::string opens(100, '(');
    const LineState after = LexBatchLine(opens, {}, tokens);
    EXPECT_EQ(after.openBlocks, LineState::kMaxOpenBlocks);
    EXPECT_EQ(LineState::Unpack(after.Pack()), after);
}

// Painting relies on this: tokens in order, none empty, no gap, the whole line covered, text never split in two.
void ExpectTokensTile(std::string_view line, const std::vector<Token>& tokens, std::string_view label) {
    // The number of bytes accounted for so far, which is also where the next token has to start.
    std::size_t covered = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Smaller means an overlap, larger a gap. The ASSERT macros only leave this function, so a
        // caller that wants to stop must ask HasFatalFailure.
        ASSERT_EQ(tokens[i].start, covered) << label << ": gap or overlap";
        ASSERT_GT(tokens[i].length, 0u) << label;
        if (i > 0) {
            // Two text tokens side by side would mean that a run of plain text was split.
            ASSERT_FALSE(tokens[i].kind == K::Text && tokens[i - 1].kind == K::Text) << label;
        }
        covered += tokens[i].length;
    }
    // Catches a tail without tokens. An empty line passes with an empty vector.
    ASSERT_EQ(covered, line.size()) << label;
}

// Repeats whole pieces until the size is reached, so the result may be longer by up to one piece
// less one byte; the reserve allows for that.
std::string Repeated(std::string_view piece, std::size_t size) {
    std::string out;
    out.reserve(size + piece.size());
    while (out.size() < size)
        out += piece;
    return out;
}

// Lines a binary file or a crafted script may hold, where each "%" could start a long search. At this size a
// search to the end of the line for every "%" would take minutes; lexing in one pass takes milliseconds.
TEST(LexBatchLine, CraftedLongLinesLexInOnePass) {
    // With "%~$" this makes about 667,000 percent signs. If each of them searched to the end of
    // the line, a million bytes on average, that would be some 670 thousand million steps.
    constexpr std::size_t kSize = 2'000'000;
    // The lines differ in what could set off a search again and again: a missing colon, an open
    // string, a blank that ends each name early, or a colon with no closing sign after it.
    const struct {
        const char* label;
        std::string line;
    } cases[] = {
        {"path searches without a colon", Repeated("%~$", kSize)},
        {"loop variable path searches without a colon", Repeated("%%~$", kSize)},
        {"path searches inside an open string", "\"" + Repeated("%~$", kSize)},
        {"path searches, each stopped by a blank", Repeated("%~$a ", kSize)},
        {"delayed names with a colon and no end", "!:" + Repeated("%:", kSize)},
        {"names with a colon and no end", Repeated("%~$:x %:", kSize)},
    };
    std::vector<Token> tokens;
    for (const auto& c : cases) {
        LexBatchLine(c.line, {}, tokens);
        // Only the tiling is checked, as an expected token list for lines of this size would be
        // out of reach.
        ExpectTokensTile(c.line, tokens, c.label);
    }
}

TEST(LexBatchLine, PathSearchNamesStopAtABlankOrAPercent) {
    // The name after "$" has to reach its colon without a blank or a percent sign. "%~$A B:1"
    // fails at the blank, so it is text up to the colon and the 1 becomes a number. In "%~$A%x:1"
    // the second percent sign ends the name, and what lies between the two signs is taken as an
    // ordinary variable, "%~$A%".
    const LineCase cases[] = {
        {"search of a variable name", "%~$PATH:1", {{K::Variable, "%~$PATH:1"}}},
        {"with modifiers, on a loop variable", "%%~dp$PATH:i", {{K::Variable, "%%~dp$PATH:i"}}},
        {"a blank ends the name before its colon", "%~$A B:1", {{K::Text, "%~$A B:"}, {K::Number, "1"}}},
        {"a percent ends the name before its colon",
         "%~$A%x:1",
         {{K::Variable, "%~$A%"}, {K::Text, "x:"}, {K::Number, "1"}}},
    };
    std::vector<Token> tokens;
    for (const auto& c : cases) {
        LexBatchLine(c.line, {}, tokens);
        EXPECT_EQ(Render(c.line, tokens), Render(c.tokens)) << c.label;
    }
}

TEST(LexBatchLine, TokensTileAnyLineExactly) {
    // Mostly the characters that steer the lexer, with letters enough to spell rem, cd or md by
    // chance and two accented bytes for values above 0x7F.
    const std::string_view alphabet = "abcdeomrE%!^\"&|<>()@:=~*$ 12\t.\\-\xE9\xC9";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> packed(0, 255);
    std::vector<Token> tokens;
    for (int round = 0; round < 5000; ++round) {
        std::string line;
        for (int n = length(random); n > 0; --n)
            line += alphabet[pick(random)];
        // Any of the 256 byte values may be the starting state, so Unpack and the lexer must cope
        // even with those that no ordinary line leaves behind.
        const LineState start = LineState::Unpack(static_cast<std::uint8_t>(packed(random)));
        const LineState after = LexBatchLine(line, start, tokens);
        // The label holds the line and its tokens, since a random line could not be identified
        // from the round number alone.
        ExpectTokensTile(line, tokens, "\"" + line + "\": " + Render(line, tokens));
        // A failed ASSERT in the helper returns only from the helper; without this test the loop
        // would go on and bury the first failure under later ones.
        if (HasFatalFailure())
            return;
        // Holds whatever the starting state was, so the returned state can be packed again.
        ASSERT_LE(after.openBlocks, LineState::kMaxOpenBlocks) << line;
    }
}

TEST(IsBatchKeyword, WholeWordsInAnyAsciiCase) {
    // The whole word must match, so a shortened or lengthened "echo" is refused, as is the empty
    // word. Folding covers ASCII only: 0xC9 is an accented E and must not turn "\xC9cho" into
    // "echo". Commands such as xcopy and choice are simply not in the table.
    const struct {
        std::string_view word;
        bool keyword;
    } cases[] = {
        {"echo", true},
        {"ECHO", true},
        {"Goto", true},
        {"setlocal", true},
        {"disabledelayedexpansion", true},
        {"if", true},
        {"errorlevel", true},
        {"echoes", false},
        {"ech", false},
        {"", false},
        {"\xC9"
         "cho",
         false},
        {"choice", false},
        {"xcopy", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsBatchKeyword(c.word), c.keyword) << "\"" << c.word << "\"";
    }
}

TEST(BatchKeywords, AreLowerCaseAndSorted) {
    const auto keywords = BatchKeywords();
    // An empty table would otherwise pass, as the loop would have nothing to check.
    ASSERT_FALSE(keywords.empty());
    for (std::size_t i = 0; i < keywords.size(); ++i) {
        // Letters only: a keyword with a digit, a hyphen or a capital fails here, so words
        // compared with the table need folding to lower case first.
        for (const char c : keywords[i])
            EXPECT_TRUE(c >= 'a' && c <= 'z') << keywords[i];
        if (i > 0) {
            // Strictly less, so a keyword listed twice fails as well as one out of order.
            EXPECT_LT(keywords[i - 1], keywords[i]);
        }
    }
}

}  // namespace
}  // namespace quillon::syntax
