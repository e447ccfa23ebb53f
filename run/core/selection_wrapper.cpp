#include "run/core/selection_wrapper.h"

#include <string>
#include <vector>

#include "run/core/batch_lines.h"
#include "run/core/command_lines.h"

namespace quillon::run {

namespace {

// The selection's lines, whatever break ends each (CR LF, CR or LF); a break at the very end leaves an empty line
// after it, as the selection holds one.
std::vector<std::string> SelectedLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace

std::string SelectionWrapperBytes(std::string_view selectedText, LocalEcho echo, AutoPause autoPause) {
    WrapperText wrapper;
    if (echo == LocalEcho::Disabled) {
        std::string echoOff;
        AppendAddedLine(echoOff, "@echo off");
        wrapper.AppendAdded(echoOff);
    }
    const std::vector<std::string> lines = SelectedLines(selectedText);
    for (const CommandLines& command : SplitIntoCommands(lines))
        wrapper.AppendCommand(lines, command);
    std::string footer;
    AppendAutoPauseFooter(footer, autoPause);
    wrapper.AppendAdded(footer);
    return wrapper.Take();
}

}  // namespace quillon::run
