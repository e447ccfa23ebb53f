#pragma once
// The command line of Quillon.exe: switches and the file to open. The arguments come as the platform splits them
// (CommandLineToArgvW: double quotes group words), in UTF-16, without the program's own name.

#include <string>
#include <string_view>
#include <vector>

namespace quillon::app {

struct CommandLineOptions {
    bool noSplashScreen = false;     // "/nosplashscreen", honoured as the first argument only
    bool debugMode = false;          // "/debug" or "-debug"
    bool compileOnStart = false;     // "/c" or "-c"
    bool lineByLineOnStart = false;  // "/s" or "-s"
    // How many times "/debug" was given: the console trace line is written once per occurrence.
    int debugTraceCount = 0;
    // Every argument that is not a switch, joined with single spaces and trimmed, so that an unquoted path with
    // spaces comes back whole. Empty when there was none.
    std::u16string fileName;
};

// Switches are compared ignoring case; any other argument starting with "/" or "-" is ignored.
CommandLineOptions ParseCommandLine(const std::vector<std::u16string>& arguments);

// The line written to the debug console, before the whole command line as the process received it.
inline constexpr std::u16string_view kDebugTracePrefix = u"Ligne de commande : ";

}  // namespace quillon::app
