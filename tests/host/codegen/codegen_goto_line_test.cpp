/*
 * Feeds typed texts to AcceptGotoLineText and compares the kind of answer, the line number and the
 * message shown to the user. The rows also fix which check wins when several apply: length comes
 * first, then unsuitable characters, then the conversion to a number.
 */
#include <gtest/gtest.h>

#include <string>

#include "codegen/core/goto_line.h"

namespace quillon::codegen {
namespace {

using Kind = GotoLineAnswer::Kind;

// "douze lignes" has 12 characters and is reported as too long, not for its letters. "$" starts a
// hexadecimal number, so "$10" gives 16, yet "$7FFFFFFF" is refused for its letters. "$99999999"
// exceeds 0x7FFFFFFF and counts as negative, whereas decimal 2147483648 is no number at all.
TEST(AcceptGotoLineText, NumbersGoAndEverythingElseSaysWhy) {
    const struct {
        const char* typed;
        Kind kind;
        int line;
        // The refusal and conversion messages quote the typed text, so each row spells its message
        // out in full.
        const char* message;
    } cases[] = {
        {"12", Kind::kGo, 12, ""},
        {"0", Kind::kGo, 0, ""},
        {"0000000042", Kind::kGo, 42, ""},
        {"2147483647", Kind::kGo, 2147483647, ""},
        {"$10", Kind::kGo, 16, ""},
        {"$7FFFFFFF", Kind::kRefused, 0,
         "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"$7FFFFFFF\" ne convient pas."},
        {"$99999999", Kind::kNegative, 0, ""},
        {"12345678901", Kind::kTooLong, 0, "Le numéro de ligne ne peut contenir plus de 10 caractères !"},
        {"douze lignes", Kind::kTooLong, 0, "Le numéro de ligne ne peut contenir plus de 10 caractères !"},
        {"12a", Kind::kRefused, 0,
         "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"12a\" ne convient pas."},
        {"-3", Kind::kRefused, 0,
         "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"-3\" ne convient pas."},
        {"é", Kind::kRefused, 0,
         "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"é\" ne convient pas."},
        {"", Kind::kNotANumber, 0, "'' n'est pas une valeur entière correcte"},
        {"%", Kind::kNotANumber, 0, "'%' n'est pas une valeur entière correcte"},
        {"$", Kind::kNotANumber, 0, "'$' n'est pas une valeur entière correcte"},
        {"1%2", Kind::kNotANumber, 0, "'1%2' n'est pas une valeur entière correcte"},
        {"1$", Kind::kNotANumber, 0, "'1$' n'est pas une valeur entière correcte"},
        {"2147483648", Kind::kNotANumber, 0, "'2147483648' n'est pas une valeur entière correcte"},
        {"$100000000", Kind::kNotANumber, 0, "'$100000000' n'est pas une valeur entière correcte"},
    };
    for (const auto& c : cases) {
        const GotoLineAnswer answer = AcceptGotoLineText(c.typed);
        EXPECT_EQ(answer.kind, c.kind) << '"' << c.typed << '"';
        EXPECT_EQ(answer.line, c.line) << '"' << c.typed << '"';
        EXPECT_EQ(answer.message, c.message) << '"' << c.typed << '"';
    }
}

TEST(AcceptGotoLineText, TheLengthLimitCountsCharactersNotBytes) {
    // Ten accented letters are ten characters, twenty UTF-8 bytes: refused for what they are, not for their length.
    EXPECT_EQ(AcceptGotoLineText("éééééééééé").kind, Kind::kRefused);
    // Eleven letters are one over the limit of 10, and length is judged before the characters.
    EXPECT_EQ(AcceptGotoLineText("ééééééééééé").kind, Kind::kTooLong);
}

}  // namespace
}  // namespace quillon::codegen
