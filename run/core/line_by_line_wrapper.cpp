#include "run/core/line_by_line_wrapper.h"

#include <string_view>

#include "run/core/batch_lines.h"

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

void AppendCommand(std::string& out, std::size_t lineNumber, std::string_view line) {
    AppendAddedLine(out, "echo.");
    AppendFramedPrompt(out, "", PromptText(lineNumber));
    AppendLineValueEcho(out, "", line);
    AppendAddedLine(out, "pause>nul");
    AppendAddedLine(out, "echo.");
    AppendEditorLine(out, line);
}

}  // namespace

std::string LineByLineWrapperBytes(const std::vector<std::string>& lines,
                                   std::span<const Breakpoint> breakpoints,
                                   AutoPause autoPause) {
    std::string wrapper;
    for (const std::string_view line : kHeaderLines)
        AppendAddedLine(wrapper, line);
    BreakpointsByLine byLine(breakpoints);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const auto here = byLine.At(index);
        const bool after = BreakpointStopsAfterLine(line);
        if (!after)
            AppendBreakpointLines(wrapper, here, line);
        if (!IsBlankOrComment(line))
            AppendCommand(wrapper, index + 1, line);
        if (after)
            AppendBreakpointLines(wrapper, here, line);
    }
    AppendAutoPauseFooter(wrapper, autoPause);
    return wrapper;
}

}  // namespace quillon::run
