/*
 * Checks ProfileFile, which parses settings text made of bracketed sections and answers lookups by
 * section and key. Parse takes raw bytes, Read returns UTF-8 text or the caller's default, and
 * ReadInteger does the same for whole numbers. The cases fix what counts as absent, which
 * duplicate wins and where long values are cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "updater/core/profile_file.h"

namespace quillon::updater {
namespace {

TEST(ProfileFile, ReadsValuesAsThePrivateProfileFunctionsDo) {
    // One text mixes three line ends: CR LF, a lone LF after "second" and a lone CR after the
    // accented value.
    const ProfileFile file = ProfileFile::Parse(
        "; comment\r\n"
        "[update]\r\n"
        "  appname = Mon logiciel  \r\n"
        "Empty=\r\n"
        "Quoted=\"  entre guillemets  \"\r\n"
        "Half=\"ouvert\r\n"
        "Twice=premier\r\n"
        "TWICE=second\n"
        "Accent=\xE9t\xE9\r"
        "[Other]\r\n"
        "Key=ailleurs\r\n"
        "[UPDATE]\r\n"
        "Later=seconde section\r\n");
    // The default "défaut" is not a value in the file, so an empty result proves that the key was
    // found empty.
    const struct {
        const char* label;
        const char* section;
        const char* key;
        std::string expected;
    } cases[] = {
        {"names ignore letter case, blanks around dropped", "Update", "AppName", "Mon logiciel"},
        {"an empty value is not the default", "Update", "Empty", ""},
        {"a pair of quotes is removed, not the blanks inside", "Update", "Quoted", "  entre guillemets  "},
        {"a lone quote stays", "Update", "Half", "\"ouvert"},
        {"the first key of a name wins", "UPDATE", "twice", "premier"},
        {"Windows-1252 bytes come back in UTF-8, lone CR ends a line", "Update", "Accent", "été"},
        {"keys of another section are not seen", "Update", "Key", "défaut"},
        {"only the first section of a name is read", "Update", "Later", "défaut"},
        {"a missing section gives the default", "Messages", "Title", "défaut"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.Read(c.section, c.key, "défaut"), c.expected) << c.label;
}

TEST(ProfileFile, CutsValuesAfter2047Characters) {
    // The "y" is character 2047 and the "z" character 2048, so the expected cut falls exactly
    // between them.
    const std::string longValue = std::string(2046, 'x') + "yz" + std::string(52, 'w');
    ASSERT_EQ(longValue.size(), 2100u);
    const ProfileFile file = ProfileFile::Parse("[Messages]\r\nTitle=" + longValue + "\r\n");
    EXPECT_EQ(file.Read("Messages", "Title"), std::string(2046, 'x') + "y");
}

TEST(ProfileFile, UnderstandsAUtf8ByteOrderMark) {
    // With the mark the bytes are taken as UTF-8; otherwise "É" would come back as two
    // Windows-1252 characters.
    const ProfileFile file = ProfileFile::Parse("\xEF\xBB\xBF[Update]\r\nAppName=Éditeur\r\n");
    EXPECT_EQ(file.Read("Update", "AppName"), "Éditeur");
}

TEST(ProfileFile, WholeNumberKeysHoldingOtherTextTakeTheirDefault) {
    // A number must fill the whole value: "12abc" is not read as 12. 2147483648 is one above the
    // 32-bit maximum and gives the default, while the lowest 32-bit value is accepted.
    const ProfileFile file = ProfileFile::Parse(
        "[Update]\r\nPlain=42\r\nNegative=-7\r\nPlus=+3\r\nWord=deux\r\nTrailing=12abc\r\nHuge=2147483648\r\n"
        "Lowest=-2147483648\r\nEmpty=\r\nDecimal=1.5\r\nHex=0x10\r\n");
    const struct {
        const char* key;
        int expected;
    } cases[] = {
        {"Plain", 42},         {"Negative", -7}, {"Plus", 3},     {"Word", 99}, {"Trailing", 99}, {"Huge", 99},
        {"Lowest", INT32_MIN}, {"Empty", 99},    {"Decimal", 99}, {"Hex", 99},  {"Missing", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.ReadInteger("Update", c.key, 99), c.expected) << c.key;
}

}  // namespace
}  // namespace quillon::updater
