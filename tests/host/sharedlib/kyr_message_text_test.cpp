/*
 * Checks three independent text helpers: line feeds turned into <br>, a title made from a
 * program's path, and the recognition of one link text.
 */
#include <gtest/gtest.h>

#include "sharedlib/core/kyr_message_text.h"

namespace quillon::sharedlib {
namespace {

TEST(KyrMessageText, LineFeedsBecomeBreaksAndCarriageReturnsStay) {
    EXPECT_EQ(LineFeedsToBreaks("un\ndeux"), "un<br>deux");
    EXPECT_EQ(LineFeedsToBreaks("un\r\ndeux\n"), "un\r<br>deux<br>");
    EXPECT_EQ(LineFeedsToBreaks(""), "");
}

// Only the last extension is dropped, and a dot in a folder does not count. The first character
// stays as it is, so wine keeps its small w, and the rest becomes lower case.
TEST(KyrMessageText, ApplicationTitleIsTheFileNameWithOneCapital) {
    struct Case {
        const char* path;
        const char* expected;
    } const cases[] = {
        {"C:\\Program Files\\Quillon\\QUILLON.EXE", "Quillon"},
        {"Z:/work/build/wine_KYRQL60_tests.exe", "wine_kyrql60_tests"},
        {"C:\\DOS\\\xC9"
         "DITEUR.EXE",
         "\xC9"
         "diteur"},
        {"C:\\a.b\\SANS", "Sans"},
        {"C:\\dossier\\", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationTitleFromPath(c.path), c.expected) << c.path;
}

TEST(KyrMessageText, SupportLinkIgnoresLetterCase) {
    EXPECT_TRUE(IsSupportLink("support technique"));
    EXPECT_TRUE(IsSupportLink("Support TECHNIQUE"));
    // Case is ignored but blanks are not: two of them make another text.
    EXPECT_FALSE(IsSupportLink("support  technique"));
    EXPECT_FALSE(IsSupportLink("http://support.technique"));
}

}  // namespace
}  // namespace quillon::sharedlib
