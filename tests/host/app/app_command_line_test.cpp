/*
 * Checks how a list of arguments turns into start options and one file name. Each row of a table
 * goes through ParseCommandLine, and the four switches and the name are compared with the row.
 * Arguments that are not switches are pieces of a single path, joined again with spaces, since an
 * unquoted path with blanks arrives split. A second test counts how often the debug switch was
 * given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "core/encoding/utf.h"

namespace quillon::app {
namespace {

// Failure messages then show readable text instead of a row of UTF-16 code units.
std::string Utf8(const std::u16string& text) {
    return encoding::Utf16ToUtf8(text);
}

// Rows fill the fields by position. The four flags share one type, so changing their order here
// would still compile and silently change what each row means.
struct CommandLineCase {
    const char* label;
    std::vector<std::u16string> arguments;
    bool noSplashScreen;
    bool debugMode;
    bool compileOnStart;
    bool lineByLineOnStart;
    std::u16string fileName;
};

TEST(CommandLine, ReadsSwitchesAndRebuildsTheFileName) {
    // The splash switch counts only as the first argument and only with a slash. The others work
    // in any position, with a slash or a dash and in any case. An argument that starts like a
    // switch but is unknown is dropped and never becomes part of the file name. The name is
    // trimmed after each piece is added: "  a " gives "a", then "a b.bat" once the tab is cut, and
    // an empty first piece leaves no leading space.
    const CommandLineCase cases[] = {
        {"nothing", {}, false, false, false, false, u""},
        {"a quoted file alone",
         {u"C:\\Mes Batchs\\essai.bat"},
         false,
         false,
         false,
         false,
         u"C:\\Mes Batchs\\essai.bat"},
        {"an unquoted path with a space",
         {u"C:\\Mes", u"Batchs\\essai.bat"},
         false,
         false,
         false,
         false,
         u"C:\\Mes Batchs\\essai.bat"},
        {"two names joined with one space", {u"a", u"b.bat"}, false, false, false, false, u"a b.bat"},
        {"blanks at both ends of each step trimmed", {u"  a ", u"b.bat\t"}, false, false, false, false, u"a b.bat"},
        {"blanks inside a piece kept", {u"C:\\x  y.bat"}, false, false, false, false, u"C:\\x  y.bat"},
        {"an empty piece first", {u"", u"b.bat"}, false, false, false, false, u"b.bat"},
        {"no splash screen first", {u"/nosplashscreen", u"x.bat"}, true, false, false, false, u"x.bat"},
        {"no splash screen in capitals", {u"/NoSplashScreen"}, true, false, false, false, u""},
        {"no splash screen second is ignored", {u"x.bat", u"/nosplashscreen"}, false, false, false, false, u"x.bat"},
        {"no splash screen with a dash is no switch", {u"-nosplashscreen"}, false, false, false, false, u""},
        {"debug in capitals", {u"/DEBUG"}, false, true, false, false, u""},
        {"debug with a dash", {u"-debug", u"f.bat"}, false, true, false, false, u"f.bat"},
        {"double dash is ignored", {u"--debug"}, false, false, false, false, u""},
        {"compile", {u"-c", u"f.bat"}, false, false, true, false, u"f.bat"},
        {"compile in capitals with a slash", {u"/C"}, false, false, true, false, u""},
        {"line by line", {u"-s", u"C:\\f.bat"}, false, false, false, true, u"C:\\f.bat"},
        {"both run switches", {u"/s", u"/c", u"f.bat"}, false, false, true, true, u"f.bat"},
        {"switches anywhere",
         {u"C:\\Mes", u"-s", u"Batchs\\f.bat"},
         false,
         false,
         false,
         true,
         u"C:\\Mes Batchs\\f.bat"},
        {"unknown switches ignored", {u"/x", u"-help", u"f.bat", u"/"}, false, false, false, false, u"f.bat"},
        {"a switch glued to more text is unknown", {u"/sx", u"-cf"}, false, false, false, false, u""},
        {"accented names kept", {u"C:\\Données\\été.bat"}, false, false, false, false, u"C:\\Données\\été.bat"},
    };
    for (const CommandLineCase& c : cases) {
        // The label tells which row failed; the flags alone would read only as true against false.
        SCOPED_TRACE(c.label);
        const CommandLineOptions options = ParseCommandLine(c.arguments);
        EXPECT_EQ(options.noSplashScreen, c.noSplashScreen);
        EXPECT_EQ(options.debugMode, c.debugMode);
        EXPECT_EQ(options.compileOnStart, c.compileOnStart);
        EXPECT_EQ(options.lineByLineOnStart, c.lineByLineOnStart);
        EXPECT_EQ(Utf8(options.fileName), Utf8(c.fileName));
    }
}

TEST(CommandLine, CountsEachDebugSwitchForItsTraceLine) {
    EXPECT_EQ(ParseCommandLine({u"f.bat"}).debugTraceCount, 0);
    EXPECT_EQ(ParseCommandLine({u"/debug"}).debugTraceCount, 1);
    // Both prefixes and any capitals count, and a file name in between does not restart the count,
    // so the three switches among these four arguments give 3.
    EXPECT_EQ(ParseCommandLine({u"/debug", u"f.bat", u"-DEBUG", u"/Debug"}).debugTraceCount, 3);
}

}  // namespace
}  // namespace quillon::app
