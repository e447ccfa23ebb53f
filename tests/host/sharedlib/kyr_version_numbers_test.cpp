/*
 * Pins down how a version text is cut at its dots into four numbers, and how a translation value
 * and a field index become the path of a string in a Windows version resource.
 */
#include <gtest/gtest.h>

#include "sharedlib/core/kyr_version_numbers.h"

namespace quillon::sharedlib {
namespace {

TEST(KyrVersionNumbers, DottedTextsGiveTheirFourNumbers) {
    // An empty or overflowing part leaves itself and the numbers after it at 0: 6..0.2 gives 6, 0,
    // 0, 0 although 0 and 2 follow.
    struct Case {
        const char* text;
        VersionParts expected;
    } const cases[] = {
        {"6.2.0.2", {6, 2, 0, 2}},
        {"v6.2.0.2 (beta)", {6, 2, 0, 2}},
        {"1.01.0.5", {1, 1, 0, 5}},
        // Digits of words join the part before them.
        {"v6.2.1 build 3", {6, 2, 13, 0}},
        {"6.2", {6, 2, 0, 0}},
        {"6..0.2", {6, 0, 0, 0}},
        {"6.2.0.", {6, 2, 0, 0}},
        {".2.0.2", {0, 0, 0, 0}},
        {"1.2.3.4.5", {1, 2, 3, 0}},
        {"2147483647.0.0.2147483647", {2147483647, 0, 0, 2147483647}},
        {"6.2147483648.0.2", {6, 0, 0, 0}},
        {"6.2.0.99999999999999999999", {6, 2, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"version", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const VersionParts parts = SplitVersionText(c.text);
        EXPECT_EQ(parts.major, c.expected.major) << c.text;
        EXPECT_EQ(parts.minor, c.expected.minor) << c.text;
        EXPECT_EQ(parts.revision, c.expected.revision) << c.text;
        EXPECT_EQ(parts.build, c.expected.build) << c.text;
    }
}

TEST(KyrVersionNumbers, ResourcePathsUseTheFirstTranslation) {
    // The low half of the translation is printed before the high half, so 0x04E4040C gives
    // 040C04E4; without a translation that segment is empty and two backslashes meet.
    EXPECT_EQ(VersionInfoPath(0x04E4040Cu, VersionInfoName(2)), "\\StringFileInfo\\040C04E4\\FileVersion");
    EXPECT_EQ(VersionInfoPath(0x04B00409u, VersionInfoName(0)), "\\StringFileInfo\\040904B0\\CompanyName");
    EXPECT_EQ(VersionInfoPath(std::nullopt, VersionInfoName(7)), "\\StringFileInfo\\\\ProductVersion");
    EXPECT_EQ(VersionInfoName(5), "OriginalFilename");
    EXPECT_EQ(VersionInfoName(8), "");
}

}  // namespace
}  // namespace quillon::sharedlib
