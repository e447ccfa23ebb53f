#include "run/core/line_by_line_wrapper.h"

#include <string_view>

#include "run/core/batch_lines.h"
#include "run/core/command_lines.h"

namespace quillon::run {

namespace {

constexpr std::string_view kHeaderLines[] = {
    "@echo off",
    "if \"%os%\"==\"Windows_NT\" title Execution ligne par ligne par Quillon",
    "REM if \"%os%\"==\"Windows_NT\" color F0",
    "cls",
};

// 43 characters: the frame's padding makes the number a 9-character field.
std::string PromptText(std::size_t lineNumber) {
    return " Pressez une touche pour exécuter la ligne " + std::to_string(lineNumber);
}

// Everything before a command's own lines: the framed prompt numbered by its first line, an echo of each of its
// lines, the wait for a key.
std::string Prompt(std::span<const std::string> lines, const CommandLines& command) {
    std::string out;
    AppendAddedLine(out, "echo.");
    AppendFramedPrompt(out, "", PromptText(command.first + 1));
    for (std::size_t line = command.first; line < command.end; ++line)
        AppendLineValueEcho(out, "", lines[line]);
    AppendAddedLine(out, "pause>nul");
    AppendAddedLine(out, "echo.");
    return out;
}

}  // namespace

std::string LineByLineWrapperBytes(const std::vector<std::string>& lines,
                                   std::span<const Breakpoint> breakpoints,
                                   AutoPause autoPause) {
    WrapperText wrapper;
    std::string header;
    for (const std::string_view line : kHeaderLines)
        AppendAddedLine(header, line);
    wrapper.AppendAdded(header);
    AppendCommandsWithBreakpoints(wrapper, lines, breakpoints, [&lines](WrapperText& out, const CommandLines& command) {
        // A comment ending with a caret comments out the lines it continues into as well.
        if (IsBlankOrComment(lines[command.first]))
            return;
        out.AppendAdded(Prompt(lines, command));
        out.AppendCommand(lines, command);
    });
    std::string footer;
    AppendAutoPauseFooter(footer, autoPause);
    wrapper.AppendAdded(footer);
    return wrapper.Take();
}

}  // namespace quillon::run
