/*
 * Builds wrappers from a whole document, whose lines DocumentText copies out first. The
 * current-file wrapper sends each command through the breakpoint placement and ends with the
 * footer; the step-by-step one only joins the lines.
 */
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
    AppendCommandsWithBreakpoints(wrapper, lines, breakpoints, [&lines](WrapperText& out, const CommandLines& command) {
        out.AppendCommand(lines, command);
    });
    std::string footer;
    AppendAutoPauseFooter(footer, autoPause);
    // An empty footer is ignored there, so a text that ends inside a command is not closed at this
    // point unless a footer follows.
    wrapper.AppendAdded(footer);
    return wrapper.Take();
}

std::string StepByStepWrapperBytes(const text::SplitText& documentText) {
    return text::JoinLines(documentText.lines, text::LineBreak::CrLf);
}

}  // namespace quillon::run
