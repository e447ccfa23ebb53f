#pragma once
// The copy wizard's one command line: xcopy (or xcopy32), the two folders as typed, then the switches of the
// ticked options in a fixed order.

#include <string>

namespace quillon::wizards {

struct CopyChoices {
    std::string source;  // as typed: no quoting, no check
    std::string target;
    bool xcopy32 = false;
    bool subfolders = true;         // /S /E
    bool waitForKey = false;        // /W
    bool continueOnError = false;   // /C
    bool quiet = false;             // /Q
    bool shortNames = false;        // /N
    bool confirmOverwrite = false;  // /-Y
    bool hiddenFiles = true;        // /H
    bool treeOnly = false;          // /T
};

std::string CopyCommand(const CopyChoices& choices);

}  // namespace quillon::wizards
