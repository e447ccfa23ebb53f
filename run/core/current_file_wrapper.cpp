#include "run/core/current_file_wrapper.h"

#include <string_view>

#include "run/core/batch_lines.h"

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
    std::string wrapper;
    if (breakpoints.empty()) {
        wrapper = text::JoinLines(documentText.lines, documentText.lineBreak);
    } else {
        const std::string_view lineBreak = text::LineBreakBytes(documentText.lineBreak);
        BreakpointsByLine byLine(breakpoints);
        for (std::size_t index = 0; index < documentText.lines.size(); ++index) {
            const std::string& line = documentText.lines[index];
            const auto here = byLine.At(index);
            const bool after = BreakpointStopsAfterLine(line);
            if (!after)
                AppendBreakpointLines(wrapper, here, line);
            wrapper += line;
            wrapper += lineBreak;
            if (after)
                AppendBreakpointLines(wrapper, here, line);
        }
    }
    AppendAutoPauseFooter(wrapper, autoPause);
    return wrapper;
}

std::string StepByStepWrapperBytes(const text::SplitText& documentText) {
    return text::JoinLines(documentText.lines, documentText.lineBreak);
}

}  // namespace quillon::run
