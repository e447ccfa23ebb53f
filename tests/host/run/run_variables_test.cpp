/*
 * Covers both ends of listing environment variables through a batch wrapper: the bytes of the
 * wrapper that redirects set into a file, and the reading of the listing that comes back. The
 * halves share no state. Paths go in as UTF-16 and are expected out as code page 850 bytes, while
 * listings stay raw bytes from input to name and value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "run/core/variables_listing.h"

namespace quillon::run {
namespace {

TEST(RunVariablesWrapper, ListsIntoTheQuotedTemporaryPath) {
    const struct {
        const char* label;
        std::u16string path;
        // The path as it must stand between the quotes: a%TEMP%b becomes a%%TEMP%%b, and é becomes
        // the single byte 0x82.
        std::string listed;
    } cases[] = {
        {"plain", u"C:\\Temp\\vars.lst", "C:\\Temp\\vars.lst"},
        {"blanks and command characters stay inside the quotes", u"C:\\Mes docs & (x) ^y\\vars.lst",
         "C:\\Mes docs & (x) ^y\\vars.lst"},
        {"percent doubled so it is not expanded", u"C:\\a%TEMP%b\\vars.lst", "C:\\a%%TEMP%%b\\vars.lst"},
        {"accented folder in the console's code page", u"C:\\Users\\S\u00e9bastien\\vars.lst",
         "C:\\Users\\S\x82"
         "bastien\\vars.lst"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> wrapper = VariablesWrapperBytes(c.path);
        // Ends the test on a refused path, because the next line dereferences the optional.
        ASSERT_TRUE(wrapper) << c.label;
        EXPECT_EQ(*wrapper, "@echo off\r\ncls\r\nset >\"" + c.listed + "\"\r\ncls\r\n") << c.label;
    }
    EXPECT_EQ(VariablesListingPath(u"C:\\Temp"), u"C:\\Temp\\vars.lst");
}

TEST(RunVariablesWrapper, RefusesPathsItCannotSpellExactly) {
    const std::u16string paths[] = {
        u"C:\\\u0416\\vars.lst",        // not in code page 850
        u"C:\\a\"b\\vars.lst",          // would end the quotes
        u"C:\\a\r\nb\\vars.lst",        // would end the line
        u"C:\\\xD83D\xDE00\\vars.lst",  // outside the basic plane
    };
    for (const auto& path : paths)
        EXPECT_FALSE(VariablesWrapperBytes(path)) << encoding::Utf16ToUtf8(path);
}

TEST(RunVariableListing, NameBeforeTheFirstEqualsValueAfterIt) {
    // CR LF, a lone LF and a last line with no break all have to end an entry, with no CR left in
    // the value.
    const std::string listing =
        "ALLUSERSPROFILE=C:\\ProgramData\r\n"
        "EQ=a=b=c\r\n"
        "EMPTY=\r\n"
        "sans egal\r\n"
        "ACCENT=\x82t\x82\n"
        "LAST=z";
    const std::vector<EnvironmentVariable> variables = ParseVariableListing(listing);
    // Only the first = splits, so EQ=a=b=c gives EQ and a=b=c. A line without = is kept whole as a
    // value under an empty name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"ALLUSERSPROFILE", "C:\\ProgramData"},
        {"EQ", "a=b=c"},
        {"EMPTY", ""},
        {"", "sans egal"},
        {"ACCENT", "\x82t\x82"},
        {"LAST", "z"},
    };
    // The loop indexes both vectors with the same i, so the sizes must agree first.
    ASSERT_EQ(variables.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(variables[i].name, expected[i].first) << i;
        EXPECT_EQ(variables[i].value, expected[i].second) << i;
    }
}

TEST(RunVariableListing, EmptyFileAndFinalBreakAddNoEntry) {
    EXPECT_TRUE(ParseVariableListing("").empty());
    EXPECT_EQ(ParseVariableListing("A=1\r\n").size(), 1u);
}

}  // namespace
}  // namespace quillon::run
