#pragma once
// How the updater is started: with the program the shell associates with its file. For an executable that is the
// file itself, which then gets no argument; any other program gets the file's path, quoted, as its only argument.

#include <string>

namespace quillon::help {

struct UpdaterStart {
    std::u16string program;
    // Empty, or one space and the updater's path in double quotes.
    std::u16string arguments;
};

// `associated` is what the shell names for `updater`, empty when it names nothing (the file is then started
// itself). The file names are compared without their folders, ignoring letter case.
UpdaterStart UpdaterStartOf(std::u16string_view associated, std::u16string_view updater);

// The whole command line as CreateProcess parses it without an application name: the program quoted, then the
// arguments.
std::u16string CommandLineOf(const UpdaterStart& start);

}  // namespace quillon::help
