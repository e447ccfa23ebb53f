/*
 * Checks the functions that turn wizard choices into batch file code: an xcopy command, echo lines
 * for a border drawing or a text, and a CHOICE question with its jumps. Each result is compared
 * byte for byte, because line ends, blanks and console code page bytes all matter in a batch file.
 * Border drawings are put together by Drawn from the piece table, so the table and BorderCode are
 * tested together.
 */
#include <gtest/gtest.h>

#include <string>

#include "wizards/core/border_pieces.h"
#include "wizards/core/choice_code.h"
#include "wizards/core/copy_command.h"
#include "wizards/core/echo_lines.h"

namespace quillon::wizards {
namespace {

TEST(CopyCommand, SwitchesFollowInTheirFixedOrderWhateverIsTicked) {
    // With everything ticked the command name changes as well, from xcopy to xcopy32.
    CopyChoices everything{"C:\\SRC", "D:\\DEST", true, true, true, true, true, true, true, true, true};
    CopyChoices none{"A", "B", false, false, false, false, false, false, false, false, false};
    CopyChoices shortAndHidden = none;
    // Set in the opposite order to the one expected: the line still has /H before /N.
    shortAndHidden.shortNames = true;
    shortAndHidden.hiddenFiles = true;
    // A row that gives only the two paths relies on the defaults, which yield /S /E /H. Empty
    // paths still leave their separators, hence the three blanks in "xcopy   /S". Quotes are
    // neither added nor removed.
    const struct {
        const char* label;
        CopyChoices choices;
        const char* line;
    } cases[] = {
        {"defaults", {"C:\\DATA", "D:\\SAUVE"}, "xcopy C:\\DATA D:\\SAUVE /S /E /H"},
        {"everything", everything, "xcopy32 C:\\SRC D:\\DEST /S /E /W /C /Q /H /T /N /-Y"},
        {"empty fields", {}, "xcopy   /S /E /H"},
        {"nothing ticked", none, "xcopy A B"},
        {"/H before /N", shortAndHidden, "xcopy A B /H /N"},
        {"typed as is", {"\"C:\\Mes docs\"", "E:"}, "xcopy \"C:\\Mes docs\" E: /S /E /H"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyCommand(c.choices), c.line) << c.label;
}

// A negative number gives a line break; any other is used as an index into kBorderPieces without a
// range check. Each piece adds exactly one byte in the chosen style.
std::string Drawn(BorderStyle style, std::initializer_list<int> pieces) {
    std::string text;
    for (const int piece : pieces)
        text += piece < 0 ? std::string("\r\n") : std::string(1, BorderPieceByte(kBorderPieces[piece], style));
    return text;
}

TEST(BorderCode, EveryLineOfTheDrawingBecomesAnEchoLine) {
    // The grid's pieces by place: 0 1 2 / 3 4 5 / 6 7 8; -1 is a line break.
    const std::initializer_list<int> frame = {0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8};
    // Lines are joined by breaks with none after the last. An empty line that has a break after it
    // becomes "echo.", since a bare echo would print the echo state instead of a blank line.
    // Behind a final break there is one more line, expected as "echo " with its blank.
    const struct {
        const char* label;
        std::string drawing;
        std::string code;
    } cases[] = {
        {"double frame", Drawn(BorderStyle::kDouble, frame),
         "echo \xC9\xCD\xBB\r\necho \xBA \xBA\r\necho \xC8\xCD\xBC"},
        {"single frame", Drawn(BorderStyle::kSingle, frame),
         "echo \xDA\xC4\xBF\r\necho \xB3 \xB3\r\necho \xC0\xC4\xD9"},
        {"two rows", Drawn(BorderStyle::kDouble, {0, 1, 2, -1, 6, 7, 8}), "echo \xC9\xCD\xBB\r\necho \xC8\xCD\xBC"},
        {"empty middle line", "ab\r\n\r\ncd", "echo ab\r\necho.\r\necho cd"},
        {"ends with a break", "ab\r\n", "echo ab\r\necho "},
        {"starts with a break", "\r\nab", "echo.\r\necho ab"},
        {"text in the frame with console signs", "<Menu> 50%", "echo ^<Menu^> 50%%"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BorderCode(c.drawing), c.code) << c.label;
}

TEST(BorderPieces, TheSidesShareTheirBytesAndTheCentreIsABlank) {
    // Places 3 and 5 are the left and right sides, 1 and 7 the top and bottom, and 4 is the
    // centre.
    EXPECT_EQ(kBorderPieces[3].doubleByte, kBorderPieces[5].doubleByte);
    EXPECT_EQ(kBorderPieces[1].singleByte, kBorderPieces[7].singleByte);
    EXPECT_EQ(BorderPieceByte(kBorderPieces[4], BorderStyle::kDouble), ' ');
    EXPECT_EQ(BorderPieceByte(kBorderPieces[4], BorderStyle::kSingle), ' ');
    // The centre has no picture to show, only the blank byte that it adds to a drawing.
    EXPECT_TRUE(kBorderPieces[4].picture.empty());
}

// Unlike BorderCode, this ends every line with a break, and a final break in the text opens no
// further line.
TEST(TextDisplayCode, EveryLineEndsWithABreakAndEmptyLinesBecomeEchoDot) {
    // "dis echo " fits a rule in which "echo " directly before a line end becomes "echo.", even
    // inside typed text. A line of one blank gives "echo" and two blanks, so it is left alone.
    const struct {
        const char* label;
        std::string text;
        std::string code;
    } cases[] = {
        {"empty line between", "Bonjour\r\n\r\nAu revoir", "echo Bonjour\r\necho.\r\necho Au revoir\r\n"},
        {"last line empty", "a\r\n\r\n", "echo a\r\necho.\r\n"},
        {"final break adds no line", "a\r\n", "echo a\r\n"},
        {"one line", "x", "echo x\r\n"},
        {"lone line feeds and returns", "a\nb\rc", "echo a\r\necho b\r\necho c\r\n"},
        {"a line ending with echo and a blank", "dis echo ", "echo dis echo.\r\n"},
        // Accents pass as the bytes they are, console ones included.
        {"accents", "\xE9t\xE9\r\n\x82t\x82", "echo \xE9t\xE9\r\necho \x82t\x82\r\n"},
        // What the console would take as a redirection, a second command or a parameter prints as typed.
        {"console specials", "a > b & c | d ^ e < %1 !x!", "echo a ^> b ^& c ^| d ^^ e ^< %%1 !x!\r\n"},
        {"redirection alone on a line", ">nul\r\n100%", "echo ^>nul\r\necho 100%%\r\n"},
        {"blank only line", " ", "echo  \r\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextDisplayCode(c.text), c.code) << c.label;
}

// Sets the keys and the prompt only; the other options stay at their defaults until a test changes
// them.
ChoiceChoices Keys(const char* keys, const char* prompt = "Continuer ?") {
    ChoiceChoices choices;
    choices.keys = keys;
    choices.prompt = prompt;
    return choices;
}

TEST(ChoiceCode, OneJumpAndOneBlockPerKey) {
    // An added line of a batch file: its "é" is the console's byte.
    const std::string pressed = "REM L'utilisateur a press\x82 la touche ";
    ChoiceChoices options = Keys("ON");
    // These add /N, /S and /T; the default key and the delay below complete the last one as
    // /T:N,10.
    options.hideKeys = options.caseSensitive = options.timeout = true;
    options.defaultKey = "N";
    options.delay = "10";
    // CHOICE returns the position of the pressed key, so with "ON" the O gives 1 and the N gives
    // 2. IF ERRORLEVEL also holds for higher values, so the jumps run from the highest number
    // down; testing 1 first would catch every key. The "goto Fin" in each block stops it from
    // running on into the next.
    const struct {
        const char* label;
        ChoiceChoices choices;
        std::string code;
    } cases[] = {
        {"two keys", Keys("ON"),
         "CHOICE /C:ON \"Continuer ?\"\r\n"
         "If ERRORLEVEL==2 goto MARQUE2\r\nIf ERRORLEVEL==1 goto MARQUE1\r\n\r\n"
         ":MARQUE1\r\n" +
             pressed +
             "O\r\ngoto Fin\r\n\r\n"
             ":MARQUE2\r\n" +
             pressed +
             "N\r\ngoto Fin\r\n\r\n"
             "\r\n\r\n:Fin\r\nREM Fin du test"},
        {"one key, empty prompt", Keys("x", ""),
         "CHOICE /C:x \"\"\r\nIf ERRORLEVEL==1 goto MARQUE1\r\n\r\n"
         ":MARQUE1\r\n" +
             pressed + "x\r\ngoto Fin\r\n\r\n\r\n\r\n:Fin\r\nREM Fin du test"},
        {"every option", options,
         "CHOICE /C:ON /N /S /T:N,10 \"Continuer ?\"\r\n"
         "If ERRORLEVEL==2 goto MARQUE2\r\nIf ERRORLEVEL==1 goto MARQUE1\r\n\r\n"
         ":MARQUE1\r\n" +
             pressed +
             "O\r\ngoto Fin\r\n\r\n"
             ":MARQUE2\r\n" +
             pressed +
             "N\r\ngoto Fin\r\n\r\n"
             "\r\n\r\n:Fin\r\nREM Fin du test"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChoiceCode(c.choices), c.code) << c.label;

    // Ten keys and more: the numbers grow to two digits, still highest first.
    const std::string twelve = ChoiceCode(Keys("ABCDEFGHIJKL"));
    // The search begins with the prompt's closing quote, so the jump for 12 must come straight
    // after the CHOICE line.
    EXPECT_NE(twelve.find("\"\r\nIf ERRORLEVEL==12 goto MARQUE12\r\nIf ERRORLEVEL==11 goto"), std::string::npos);
    // L is the twelfth key and so belongs to block 12.
    EXPECT_NE(twelve.find(":MARQUE12\r\n" + pressed + "L\r\n"), std::string::npos);
}

TEST(CheckChoice, ProblemsComeInTheOrderTheUserIsToldOfThem) {
    // Names the fields that differ between rows; the prompt comes from Keys.
    const auto With = [](const char* keys, bool timeout, const char* key, const char* delay) {
        ChoiceChoices choices = Keys(keys);
        choices.timeout = timeout;
        choices.defaultKey = key;
        choices.delay = delay;
        return choices;
    };
    // Missing keys are reported first, even when the timeout fields are empty too. Next come empty
    // timeout fields, and last a default key that isn't among the keys, where "n" does not match
    // "N". With the timeout off, its fields are not checked at all.
    const struct {
        const char* label;
        ChoiceChoices choices;
        ChoiceProblem problem;
    } cases[] = {
        {"no keys", With("", true, "", ""), ChoiceProblem::kGeneralIncomplete},
        {"no default key", With("ON", true, "", "10"), ChoiceProblem::kAdvancedIncomplete},
        {"no delay", With("ON", true, "N", ""), ChoiceProblem::kAdvancedIncomplete},
        {"key of another case", With("ON", true, "n", "10"), ChoiceProblem::kDefaultNotAKey},
        {"key among the answers", With("ON", true, "N", "abc"), ChoiceProblem::kNone},
        {"timeout off ignores its fields", With("ON", false, "z", ""), ChoiceProblem::kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckChoice(c.choices), c.problem) << c.label;
}

}  // namespace
}  // namespace quillon::wizards
