/*
 * Pins down two byte classifications of code page 1252: lower-casing, and which bytes count as
 * letters or as parts of a word. Tables of chosen bytes, mostly at the edges of the letter ranges,
 * are checked one by one.
 */
#include <gtest/gtest.h>

#include "core/encoding/cp1252_letters.h"

namespace quillon::encoding {
namespace {

TEST(Cp1252ToLower, UpperCaseLettersOfTheCodePage) {
    // The distance between the cases varies: 0x20 for 0xC9 and 0xE9, 0x10 for 0x8A and 0x9A, 0x60
    // for 0x9F and 0xFF. One fixed offset cannot serve them all.
    const struct {
        const char* label;
        unsigned char upper;
        unsigned char lower;
    } pairs[] = {
        {"A", 'A', 'a'},           {"Z", 'Z', 'z'},
        {"A grave", 0xC0, 0xE0},   {"E acute", 0xC9, 0xE9},
        {"C cedilla", 0xC7, 0xE7}, {"thorn", 0xDE, 0xFE},
        {"S caron", 0x8A, 0x9A},   {"OE", 0x8C, 0x9C},
        {"Z caron", 0x8E, 0x9E},   {"Y diaeresis", 0x9F, 0xFF},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(Cp1252ToLower(p.upper), p.lower) << p.label << ": got 0x" << std::hex << int(Cp1252ToLower(p.upper));
        EXPECT_EQ(Cp1252ToLower(p.lower), p.lower) << p.label << " lower case stays";
    }
    // These bytes lie next to or among the capitals or have no capital in the code page. 0xD7, the
    // multiplication sign, would become the division sign 0xF7 if 0x20 were added to it.
    for (const int unchanged : {0xD7, 0xDF, 0xB5, 0x80, 0x8B, 0x9B, int{'@'}, int{'['}, int{'0'}}) {
        const auto byte = static_cast<unsigned char>(unchanged);
        EXPECT_EQ(Cp1252ToLower(byte), byte) << "byte 0x" << std::hex << unchanged;
    }
}

TEST(IsCp1252WordChar, LettersDigitsAndUnderscore) {
    for (const int in :
         {int{'a'}, int{'Z'}, int{'0'}, int{'9'}, int{'_'}, 0xE9, 0xC9, 0x9C, 0x8A, 0xFF, 0xDF, 0xB5, 0xAA}) {
        EXPECT_TRUE(IsCp1252WordChar(static_cast<unsigned char>(in))) << "byte 0x" << std::hex << in;
    }
    for (const int out : {int{' '}, int{'-'}, int{'.'}, int{'%'}, int{'!'}, int{'\''}, 0xA0, 0xD7, 0xF7, 0x80, 0x92,
                          0xAB, 0xBB, 0x85}) {
        EXPECT_FALSE(IsCp1252WordChar(static_cast<unsigned char>(out))) << "byte 0x" << std::hex << out;
    }
    // A digit is a word character but not a letter.
    EXPECT_FALSE(IsCp1252Letter('5'));
    EXPECT_TRUE(IsCp1252Letter(0xE0));
}

}  // namespace
}  // namespace quillon::encoding
