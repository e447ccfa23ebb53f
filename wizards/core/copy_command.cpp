/*
 * Joins the program name, the two folders and the switches into a single line without a line
 * break. Each switch text carries its own leading space, so unticked options leave no gap.
 */
#include "wizards/core/copy_command.h"

namespace quillon::wizards {

std::string CopyCommand(const CopyChoices& choices) {
    std::string line = choices.xcopy32 ? "xcopy32 " : "xcopy ";
    line += choices.source + " " + choices.target;
    const struct {
        bool on;
        const char* text;
    } switches[] = {
        {choices.subfolders, " /S /E"}, {choices.waitForKey, " /W"},        {choices.continueOnError, " /C"},
        {choices.quiet, " /Q"},         {choices.hiddenFiles, " /H"},       {choices.treeOnly, " /T"},
        {choices.shortNames, " /N"},    {choices.confirmOverwrite, " /-Y"},
    };
    // The table order fixes the order of the switches, whatever order the window shows them in.
    for (const auto& option : switches) {
        if (option.on)
            line += option.text;
    }
    return line;
}

}  // namespace quillon::wizards
