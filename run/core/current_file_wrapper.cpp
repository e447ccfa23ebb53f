#include "run/core/current_file_wrapper.h"

#include <string>
#include <vector>

#include "run/core/command_lines.h"

namespace quillon::run {

text::SplitText DocumentText(const document::Document& document) {
    text::SplitText text;
    text.lineBreak = document.LineBreakStyle();
    text.lines.reserve(document.LineCount());
    for (std::size_t line = 0; line < document.LineCount(); ++line)
        text.lines.push_back(document.Line(line));
    return text;
}

std::string CurrentFileWrapperBytes(const text::SplitText& documentText,
                                    std::span<const Breakpoint> breakpoints,
                                    AutoPause autoPause) {
    const std::vector<std::string>& lines = documentText.lines;
    WrapperText wrapper;
    BreakpointsByLine byLine(breakpoints);
    for (const CommandLines& command : SplitIntoCommands(lines)) {
        std::string stops;
        AppendCommandBreakpoints(stops, byLine, lines, command);
        const bool after = BreakpointStopsAfterLine(lines[command.first]);
        if (!after)
            wrapper.AppendAdded(stops);
        wrapper.AppendCommand(lines, command);
        if (after)
            wrapper.AppendAdded(stops);
    }
    std::string footer;
    AppendAutoPauseFooter(footer, autoPause);
    wrapper.AppendAdded(footer);
    return wrapper.Take();
}

std::string StepByStepWrapperBytes(const text::SplitText& documentText) {
    return text::JoinLines(documentText.lines, text::LineBreak::CrLf);
}

}  // namespace quillon::run
