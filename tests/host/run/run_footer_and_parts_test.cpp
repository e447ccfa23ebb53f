/*
 * Checks the footer that pauses at the end of a run, and the wrappers for running a selection or a
 * range of lines. The range starts as two texts typed by the user: ToInteger converts one,
 * ToLineRange pairs and orders them, and LineRangeWrapperBytes picks the lines. A conversion gives
 * either a value or a French error message. The footer is written out byte by byte once and reused
 * in the expected selection wrappers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "run/core/auto_pause_footer.h"
#include "run/core/line_range.h"
#include "run/core/selection_wrapper.h"
#include "tests/host/run/run_test_support.h"

namespace quillon::run {
namespace {

// The footer spelled out in bytes, independent of the conversion table.
const std::string kFooter =
    "@echo off\r\n"
    "REM - Auto-ajout\x82 par Quillon\r\n"
    "echo.\r\n"
    "echo \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB\r\n"
    "echo \xBA Ex\x82"
    "cution termin\x82"
    "e. \xBA\r\n"
    "echo \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC\r\n"
    "echo.\r\n"
    "echo Pour d\x82sactiver la fonction de pause auto. en fin de batch :\r\n"
    "echo Edition/Configuration de Quillon/Avanc\x82"
    "es/Ex\x82"
    "cution\r\n"
    "echo.\r\n"
    "echo Appuyez sur une touche pour terminer.\r\n"
    "pause>nul\r\n"
    "cls\r\n";

TEST(RunAutoPauseFooter, ThirteenCodePage850Lines) {
    // The expected literal is cut after some \x82 because a hexadecimal escape takes in the hex
    // digits that follow: "\x82c" would be read as one longer escape.
    EXPECT_EQ(AutoPauseFooterBytes(), kFooter);
}

// Unlike a whole document, a selection ending with a break keeps the empty line after it: "dir\n"
// gives two lines. CR LF counts as one break, LF then CR as two. A caret left open is closed by a
// blank line only when the footer follows, since otherwise there is nothing for it to swallow.
TEST(RunSelectionWrapper, EchoSettingSelectionAndFooter) {
    const struct {
        const char* label;
        std::string selection;
        LocalEcho echo;
        AutoPause autoPause;
        std::string expected;
    } cases[] = {
        {"echo off, no footer", "dir", LocalEcho::Disabled, AutoPause::Off, "@echo off\r\ndir\r\n"},
        {"echo kept: the selection alone", "dir", LocalEcho::Kept, AutoPause::Off, "dir\r\n"},
        {"several lines and CP1252 bytes untouched", "echo \xE9t\xE9\r\ncd ..", LocalEcho::Disabled, AutoPause::Off,
         "@echo off\r\necho \xE9t\xE9\r\ncd ..\r\n"},
        {"empty selection runs the footer only", "", LocalEcho::Disabled, AutoPause::On, "@echo off\r\n\r\n" + kFooter},
        {"footer after the selection", "ver", LocalEcho::Kept, AutoPause::On, "ver\r\n" + kFooter},
        {"CR breaks become CR LF", "dir\rver", LocalEcho::Kept, AutoPause::Off, "dir\r\nver\r\n"},
        {"LF breaks become CR LF", "dir\n\nver", LocalEcho::Kept, AutoPause::Off, "dir\r\n\r\nver\r\n"},
        {"a final break keeps its empty line", "dir\n", LocalEcho::Kept, AutoPause::Off, "dir\r\n\r\n"},
        {"LF then CR are two breaks", "dir\n\rver", LocalEcho::Kept, AutoPause::Off, "dir\r\n\r\nver\r\n"},
        {"a command left open by a caret is closed before the footer", "echo a ^", LocalEcho::Kept, AutoPause::On,
         "echo a ^\r\n \r\n" + kFooter},
        {"without a footer the open command stays as it is", "echo a ^", LocalEcho::Kept, AutoPause::Off,
         "echo a ^\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionWrapperBytes(c.selection, c.echo, c.autoPause), c.expected) << c.label;
}

TEST(RunLineBound, IntegersAndTheConversionError) {
    // Leading blanks and a sign are accepted, a trailing blank is not. 2147483648 is one past the
    // largest int and gives an error, not a wrapped value. The smallest int is written as a
    // subtraction because its digits without the sign don't fit an int.
    const struct {
        std::string text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {"  7", 7},
        {"+3", 3},
        {"-2", -2},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"7 ", std::nullopt},
        {"1e3", std::nullopt},
        {"douze", std::nullopt},
    };
    for (const auto& c : cases) {
        const IntegerConversion conversion = ToInteger(c.text);
        EXPECT_EQ(conversion.value, c.value) << "'" << c.text << "'";
        // The message quotes the text as typed, blanks included, and stays empty on success.
        if (!c.value)
            EXPECT_EQ(conversion.error, "'" + c.text + "' n'est pas une valeur entière correcte");
        else
            EXPECT_EQ(conversion.error, "") << c.text;
    }
}

TEST(RunLineRange, SwappedBoundsAndTheFirstBadBox) {
    // Bounds typed in reverse are put in order and flagged, so the caller can tell that they were
    // exchanged. Equal bounds need no exchange and leave the flag off.
    const LineRangeConversion swapped = ToLineRange("12", "5");
    ASSERT_TRUE(swapped.range);
    EXPECT_EQ(swapped.range->first, 5);
    EXPECT_EQ(swapped.range->last, 12);
    EXPECT_TRUE(swapped.range->swapped);

    const LineRangeConversion equal = ToLineRange("4", "4");
    ASSERT_TRUE(equal.range);
    EXPECT_EQ(equal.range->first, 4);
    EXPECT_FALSE(equal.range->swapped);

    // With both boxes wrong, the message names the first. One bad box is enough to leave the range
    // empty.
    EXPECT_EQ(ToLineRange("a", "b").error, "'a' n'est pas une valeur entière correcte");
    EXPECT_EQ(ToLineRange("1", "fin").error, "'fin' n'est pas une valeur entière correcte");
    EXPECT_FALSE(ToLineRange("1", "fin").range);
}

TEST(RunLineRangeWrapper, LinesOfTheRangeWithEmptyLinesOutsideTheDocument) {
    const std::vector<std::string> lines = {"@echo on", "  set a=\xE9", "echo %a%"};
    const struct {
        const char* label;
        LineRange range;
        LocalEcho echo;
        std::string expected;
    } cases[] = {
        {"one line, echo kept", {2, 2}, LocalEcho::Kept, "cls\r\n  set a=\xE9\r\n"},
        {"block with echo off",
         {1, 3},
         LocalEcho::Disabled,
         "@echo off\r\ncls\r\n@echo on\r\n  set a=\xE9\r\necho %a%\r\n"},
        {"past the last line", {3, 5}, LocalEcho::Kept, "cls\r\necho %a%\r\n\r\n\r\n"},
        {"before the first line", {-1, 1}, LocalEcho::Kept, "cls\r\n\r\n\r\n@echo on\r\n"},
        {"wholly outside", {7, 8}, LocalEcho::Kept, "cls\r\n\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineRangeWrapperBytes(lines, c.range, c.echo), c.expected) << c.label;
}

TEST(RunLineRangeWrapper, AHugeBoundDoesNotMakeAHugeFile) {
    const std::vector<std::string> lines = {"ver"};
    const std::string wrapper = LineRangeWrapperBytes(lines, {-2147483647 - 1, 2147483647}, LocalEcho::Kept);
    // The wrapper is "cls", then the 5 bytes of "ver\r\n", then on either side of it the maximum
    // number of empty lines at 2 bytes each. The limit thus holds for each side separately, and
    // the document's own line is still there between them.
    EXPECT_EQ(wrapper.size(), Oem("cls\r\n").size() + 5 + 2 * 2 * kMaxEmptyLinesOutsideDocument);
    EXPECT_NE(wrapper.find("\r\nver\r\n"), std::string::npos);
}

}  // namespace
}  // namespace quillon::run
