/*
 * Checks the conversions between Windows-1252, code page 850, UTF-8 and UTF-16. Between the two
 * code pages a character without an exact counterpart becomes a look-alike, or '?' if it has none,
 * so these conversions can lose information. The tests therefore pin down both the substitutes and
 * the set of bytes that must come back unchanged. Malformed Unicode input is replaced by U+FFFD,
 * not dropped or refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"

namespace quillon::encoding {
namespace {

struct ByteCase {
    const char* label;
    unsigned char from;
    unsigned char to;
};

TEST(Cp1252ToCp850, FrenchLettersAndBestFits) {
    const ByteCase cases[] = {
        {"ascii unchanged", 'A', 'A'},
        {"control unchanged", 0x07, 0x07},
        {"e acute", 0xE9, 0x82},
        {"e grave", 0xE8, 0x8A},
        {"e circumflex", 0xEA, 0x88},
        {"a grave", 0xE0, 0x85},
        {"c cedilla", 0xE7, 0x87},
        {"capital C cedilla", 0xC7, 0x80},
        {"capital E acute", 0xC9, 0x90},
        {"no-break space", 0xA0, 0xFF},
        {"euro has no equivalent", 0x80, '?'},
        {"undefined 0x81", 0x81, '?'},
        {"oe ligature best fit", 0x9C, 'o'},
        {"right quote best fit", 0x92, '\''},
        {"ellipsis best fit", 0x85, '.'},
        {"bullet becomes the console's bullet glyph", 0x95, 0x07},
        {"dagger becomes a cross", 0x86, 0xC5},
    };
    for (const auto& c : cases) {
        // The cast to int makes the stream print a number; an unsigned char would come out as a
        // character.
        EXPECT_EQ(Cp1252ToCp850(c.from), c.to) << c.label << ": got 0x" << std::hex << int(Cp1252ToCp850(c.from));
    }
}

// Several console bytes share one substitute, so this is no inverse of the other direction: 0xC4
// and 0xCD both become '-', and 0xBA and 0xDB both become 0xA6.
TEST(Cp850ToCp1252, FrenchLettersAndBestFits) {
    const ByteCase cases[] = {
        {"e acute", 0x82, 0xE9},
        {"u circumflex", 0x96, 0xFB},
        {"double frame corner", 0xC9, '+'},
        {"double frame bar", 0xCD, '-'},
        {"double frame side", 0xBA, 0xA6},
        {"light horizontal", 0xC4, '-'},
        {"full block", 0xDB, 0xA6},
        {"upper half block", 0xDF, 0xAF},
        {"lower half block", 0xDC, '_'},
        {"dotless i", 0xD5, 'i'},
        {"double low line", 0xF2, '='},
        {"no-break space", 0xFF, 0xA0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp850ToCp1252(c.from), c.to) << c.label << ": got 0x" << std::hex << int(Cp850ToCp1252(c.from));
    }
}

TEST(Cp1252ToCp850, EveryLetterThatBothPagesShareSurvivesTheRoundTrip) {
    int shared = 0;
    for (int b = 0; b < 256; ++b) {
        const auto ansi = static_cast<unsigned char>(b);
        const unsigned char oem = Cp1252ToCp850(ansi);
        // Leaves out bytes that only got a substitute. The euro 0x80 becomes '?', which reads back
        // as U+003F and not U+20AC, so it is not counted.
        if (Cp850ToUnicode(oem) != Cp1252ToUnicode(ansi)) continue;
        ++shared;
        EXPECT_EQ(Cp850ToCp1252(oem), ansi) << "byte 0x" << std::hex << b;
    }
    // The exact count keeps the loop from passing emptily: a table entry that went wrong would
    // otherwise just be skipped above as not shared.
    EXPECT_EQ(shared, 128 + 97) << "ASCII plus the 97 upper characters common to both pages";
}

TEST(Cp1252ToCp850, StringsConvertBytewise) {
    EXPECT_EQ(Cp1252ToCp850(std::string("\xC9t\xE9 \xE0 la for\xEAt")), "\x90t\x82 \x85 la for\x88t");
    EXPECT_EQ(Cp850ToCp1252(std::string("\xC9\xCD\xBB")), "+-+");
    // The explicit length keeps the NUL and the 'b' behind it; a string made from the bare literal
    // would end after 'a'.
    EXPECT_EQ(Cp1252ToCp850(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf, RoundTripsAndReplacements) {
    struct Case {
        const char* label;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"ascii", "echo off", u"echo off"},
        {"accents", "Modifi\xC3\xA9", u"Modifi\u00E9"},
        {"euro", "\xE2\x82\xAC", u"\u20AC"},
        {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.label;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.label;
    }
    // The literal is split because 'b' is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb") << "invalid lead byte";
    EXPECT_EQ(Utf8ToUtf16("\xC3"), u"\uFFFD") << "truncated sequence";
    // 0xC0 can never start a valid sequence, so 0xAF is judged on its own and each of the two
    // bytes gives a replacement.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD") << "overlong slash";
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "lone surrogate";
}

TEST(Cp1252, ThroughUnicode) {
    EXPECT_EQ(Cp1252ToUtf8("\x80 \x82 \xE9"), "\xE2\x82\xAC \xE2\x80\x9A \xC3\xA9");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC \xC3\xA9"), "\x80 \xE9");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x95\x94"), "+") << "box drawing best fit";
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?") << "no equivalent";
    // In UTF-16 this character is a surrogate pair, so converting unit by unit would give two
    // question marks.
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80"), "?") << "one character outside the BMP is one question mark";
    // All 256 bytes must survive, including those to which Windows-1252 assigns no character, such
    // as 0x81; each therefore needs a code point of its own.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(one)), one) << "byte 0x" << std::hex << b;
    }
}

// Box-drawing characters keep their own bytes here, while Windows-1252 has to fall back on signs
// such as '+'.
TEST(Cp850, SourceLiteralsBecomeConsoleBytes) {
    EXPECT_EQ(Utf8ToCp850("Appuyez sur une touche pour continuer... \xC3\xA9"),
              "Appuyez sur une touche pour continuer... \x82");
    EXPECT_EQ(Utf8ToCp850("\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x95\x91\xE2\x95\x9A\xE2\x95\x9D"),
              "\xC9\xCD\xBB\xBA\xC8\xBC");
}

}  // namespace
}  // namespace quillon::encoding
