// The new batch skeleton byte for byte, for each compatibility choice and each option.

#include <gtest/gtest.h>

#include <string>

#include "wizards/core/new_batch_skeleton.h"

namespace quillon::wizards {
namespace {

// Framing line expected above and below a description; it brings its own line end.
constexpr char kRule[] = "REM --------------------------------------------------------\r\n";
// "REM --- Section spécifique à Windows NT ---" in code page 1252.
constexpr char kNtSection[] =
    "REM --- Section sp\xE9"
    "cifique \xE0 Windows NT ---\r\n";
// Common tail of the skeletons meant for Windows NT. "Goto bEnd" carries a normal run past the
// error message, which is reached only by the jump to OSerr. Nothing follows the last label, not
// even a line end.
constexpr char kNtGuardedEnd[] =
    "\r\nREM - Entrez votre code ici\r\n\r\nGoto bEnd\r\n:OSerr\r\necho Ce batch ne fonctionne que sous Windows "
    "NT.\r\n:bEnd";

// Starts from the default choices, so a row states only what it changes. The parameter is a plain
// function pointer, which accepts a lambda only if it captures nothing.
NewBatchChoices With(void (*change)(NewBatchChoices&)) {
    NewBatchChoices choices;
    change(choices);
    return choices;
}

TEST(NewBatchSkeleton, EachChoiceGivesItsExactBytes) {
    struct Row {
        const char* label;
        NewBatchChoices choices;
        std::string expected;
    };
    // In the default skeleton, systems other than Windows NT jump over the title and colour
    // commands to NextStep, then everyone reaches the place for the user's code.
    const Row rows[] = {
        {"defaults",
         {},
         std::string("@echo off\r\ncls\r\n\r\nif not \"%os%\"==\"Windows_NT\" goto NextStep\r\n") + kNtSection +
             "color 0F\r\n:NextStep\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"no echo off, no cls, no NT options", With([](NewBatchChoices& c) {
             // Even with all three switched off, the blank line before the closing remark stays.
             c.echoOff = false;
             c.clearScreen = false;
             c.ntOptions = false;
         }),
         "\r\nREM ---- Entrez votre code ici ----"},
        {"two-line description", With([](NewBatchChoices& c) {
             // Each line of the description gets its own "REM " between the two rules, and two
             // line ends separate the block from what follows.
             c.remarks = "Sauvegarde\r\ndu disque";
             c.ntOptions = false;
         }),
         std::string("@echo off\r\ncls\r\n\r\n") + kRule + "REM Sauvegarde\r\nREM du disque\r\n" + kRule +
             "\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"description ending with a break keeps a last \"REM \"", With([](NewBatchChoices& c) {
             // The final break opens one more, empty line, which is given its "REM " like the
             // others.
             c.remarks = "Sauvegarde\r\n";
             c.ntOptions = false;
         }),
         std::string("@echo off\r\ncls\r\n\r\n") + kRule + "REM Sauvegarde\r\nREM \r\n" + kRule +
             "\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"description of blanks adds nothing", With([](NewBatchChoices& c) {
             // Blanks and tabs alone count as no description, so the framing rules are left out as
             // well.
             c.remarks = "  \t ";
             c.ntOptions = false;
         }),
         "@echo off\r\ncls\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"all versions with a title and typed colours, first characters only", With([](NewBatchChoices& c) {
             // The title goes through with its console bytes unchanged.
             c.title = "Sauvegarde g\x82n\x82rale";
             // Only the first character of each colour is used, background before foreground: "1 -
             // Bleu foncé" and "E" give "color 1E".
             c.background = "1 - Bleu fonc\xE9";
             c.foreground = "E";
         }),
         std::string("@echo off\r\ncls\r\n\r\nif not \"%os%\"==\"Windows_NT\" goto NextStep\r\n") + kNtSection +
             "title Sauvegarde g\x82n\x82rale\r\ncolor 1E\r\n:NextStep\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"a blank title writes no title line", With([](NewBatchChoices& c) { c.title = "   "; }),
         std::string("@echo off\r\ncls\r\n\r\nif not \"%os%\"==\"Windows_NT\" goto NextStep\r\n") + kNtSection +
             "color 0F\r\n:NextStep\r\n\r\nREM ---- Entrez votre code ici ----"},
        {"Windows NT with its options", With([](NewBatchChoices& c) {
             // Other systems have already left for OSerr at this point, so the title and colour
             // need neither a section of their own nor the NextStep label.
             c.compatibility = Compatibility::kWindowsNt;
             c.title = "Copie";
         }),
         std::string("@echo off\r\ncls\r\n\r\nif not \"%os%\" ==\"Windows_NT\" goto OSerr\r\ntitle Copie\r\ncolor "
                     "0F\r\n") +
             kNtGuardedEnd},
        {"Windows NT without its options", With([](NewBatchChoices& c) {
             // The title set below is expected to have no effect once the NT options are off.
             c.compatibility = Compatibility::kWindowsNt;
             c.ntOptions = false;
             c.title = "Copie";
         }),
         std::string("@echo off\r\ncls\r\n\r\nif not \"%os%\" ==\"Windows_NT\" goto OSerr\r\n") + kNtGuardedEnd},
        {"Windows 9x ignores the NT options", With([](NewBatchChoices& c) {
             // The NT options are still on by default here, yet neither title nor colour is
             // written. The test on %os% loses its "not", so this time it is Windows NT that jumps
             // to the message.
             c.compatibility = Compatibility::kWindows9x;
             c.title = "Copie";
             c.remarks = "Un";
         }),
         std::string("@echo off\r\ncls\r\n\r\n") + kRule + "REM Un\r\n" + kRule +
             "\r\n\r\nif \"%os%\"==\"Windows_NT\" goto OSerr\r\n\r\nREM - Entrez votre code ici\r\n\r\nGoto "
             "bEnd\r\n:OSerr\r\necho Ce batch ne fonctionne pas sous Windows NT.\r\n:bEnd"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(NewBatchSkeleton(row.choices), row.expected) << row.label;
}

// The skeleton takes the first character of a colour's name as its digit for the color command, so
// a name's place in the list must equal its digit: index 10 has to start with "A - ".
TEST(NewBatchSkeleton, ColourListsHoldTheSixteenConsoleColoursInDigitOrder) {
    const char digits[] = "0123456789ABCDEF";
    for (std::size_t index = 0; index < kConsoleColourNames.size(); ++index)
        EXPECT_EQ(kConsoleColourNames[index].substr(0, 4), std::string(1, digits[index]) + " - ") << index;
    // Together the two default entries give the "color 0F" expected in the default skeleton.
    EXPECT_EQ(kConsoleColourNames[kDefaultBackgroundIndex], "0 - Noir");
    EXPECT_EQ(kConsoleColourNames[1], "1 - Bleu foncé");
    EXPECT_EQ(kConsoleColourNames[kDefaultForegroundIndex], "F - Blanc");
}

}  // namespace
}  // namespace quillon::wizards
