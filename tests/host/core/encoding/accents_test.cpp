#include <gtest/gtest.h>

#include <string>

#include "core/encoding/accents.h"
#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"

namespace quillon::encoding {
namespace {

TEST(AnsiAccentToOem, TheFourteenLettersBecomeWhatTheConsoleShowsAndNothingElseChanges) {
    int replaced = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const auto oem = AnsiAccentToOem(byte);
        if (!oem)
            continue;
        ++replaced;
        // The console byte stands for the same letter.
        EXPECT_EQ(Cp850ToUnicode(*oem), Cp1252ToUnicode(byte)) << "byte 0x" << std::hex << b;
    }
    EXPECT_EQ(replaced, 14);
    for (const char* untouched : {"ë", "ï", "ô", "ü", "Ç", "e", "@"})
        EXPECT_FALSE(AnsiAccentToOem(static_cast<unsigned char>(Utf8ToCp1252(untouched)[0])).has_value()) << untouched;
    EXPECT_EQ(AnsiAccentToOem(0xE9), 0x82);
    EXPECT_EQ(AnsiAccentToOem(0xD9), 0xEB);
}

TEST(RemoveAccents, EveryByteGoesThroughTheStepsInOrder) {
    // Expected per byte, from the steps written out: Windows forms first, then the console forms.
    const std::string windowsBytes = "\xE9\xEA\xE8\xEB\xE0\xEE\xF4\xF9\xFB\xE2\xC8\xC0\xCA";
    const std::string consoleBytes = "\x82\x88\x8A\x85\x8C\x93\x97\x96\x83\xD4\xB7\xD2\x87\x90";
    EXPECT_EQ(RemoveAccents(windowsBytes), "eeeeaiouuaEAE");
    EXPECT_EQ(RemoveAccents(consoleBytes), "eeeaiouuaEAEcE");
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        if (RemoveAccent(static_cast<unsigned char>(b)) != b)
            ++changed;
    }
    EXPECT_EQ(changed, 27) << "no byte outside the 27 steps changes";
}

TEST(RemoveAccents, SharedBytesFollowTheirStepWhateverSignTheyStoodFor) {
    const struct {
        const char* label;
        std::string text;
        std::string expected;
    } cases[] = {
        {"Windows text, whose É has no step", Utf8ToCp1252("Élève à l'école"), Utf8ToCp1252("Éleve a l'ecole")},
        {"console text", Utf8ToCp850("Élève à l'école"), "Eleve a l'ecole"},
        // 0xEB is the Windows ë and the console Ù: its Windows step turns it into "e" either way.
        {"console Ù", Utf8ToCp850("OÙ"), "Oe"},
        // 0x85 is the console à and the Windows ellipsis.
        {"Windows ellipsis", Utf8ToCp1252("Fin…"), "Fina"},
        {"Windows ç and Ù stay", Utf8ToCp1252("çÙ"), Utf8ToCp1252("çÙ")},
        {"console ç and É", Utf8ToCp850("çÉ"), "cE"},
        {"line breaks and plain text", "a\r\nb\n", "a\r\nb\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveAccents(c.text), c.expected) << c.label;
}

}  // namespace
}  // namespace quillon::encoding
