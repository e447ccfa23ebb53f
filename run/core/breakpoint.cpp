/*
 * Turns breakpoints into batch lines and places them between the commands of a script.
 * AppendCommandsWithBreakpoints splits the lines into commands, collects the lines of each
 * command's breakpoints through BreakpointsByLine, and puts them before or after what
 * `writeCommand` writes. BreakpointsByLine keeps a position that only moves forward, so the walk
 * has to take the lines in ascending order.
 */
#include "run/core/breakpoint.h"

#include <algorithm>
#include <string>

#include "core/text/lines.h"
#include "run/core/batch_lines.h"

namespace quillon::run {

namespace {

std::string FramedTitle(std::string_view title, std::size_t line) {
    // `line` counts from 0 and the title shows the editor's number: 4 is shown as 5.
    return std::string(title).append(std::to_string(line + 1));
}

void AppendShowLine(std::string& out, std::size_t line, std::string_view lineText) {
    AppendAddedLine(out, "@echo.");
    AppendFramedPrompt(out, "@", FramedTitle(" Point d'arrêt atteint à la ligne ", line));
    AppendLineValueEcho(out, "@", lineText);
    AppendAddedLine(out, "@echo Pressez une touche pour continuer.");
    AppendAddedLine(out, "@pause>nul");
}

void AppendListVariables(std::string& out, std::size_t line) {
    AppendAddedLine(out, "@echo.");
    AppendAddedLine(out, FramedTitle("@echo Variables déclarées à la ligne ", line).append(" :"));
    AppendAddedLine(out, "@set");
    AppendAddedLine(out, "@pause");
}

void AppendCode(std::string& out, std::string_view code) {
    if (code.empty())
        return;
    CommandReader reader;
    bool open = false;
    for (const std::string& codeLine : text::SplitLines(code).lines) {
        AppendEditorLine(out, codeLine);
        // The reader has to see every line to carry its state, but only the last result counts: it
        // tells whether the code ends inside a command.
        open = reader.Read(codeLine);
    }
    if (open)
        AppendCommandEnd(out);
}

}  // namespace

std::string BreakpointLines(const Breakpoint& breakpoint, std::string_view lineText) {
    std::string out;
    switch (breakpoint.action) {
        case BreakpointAction::ShowLine:
            AppendShowLine(out, breakpoint.line, lineText);
            break;
        case BreakpointAction::Pause:
            AppendAddedLine(out, "@pause");
            break;
        case BreakpointAction::ListVariables:
            AppendListVariables(out, breakpoint.line);
            break;
        case BreakpointAction::RunCode:
            AppendCode(out, breakpoint.code);
            break;
    }
    return out;
}

bool BreakpointStopsAfterLine(std::string_view lineText) {
    return IsLabel(lineText);
}

// Sorts pointers, not copies, so the breakpoints behind the span must outlive this object. The
// sort is stable to keep the given order among breakpoints of one line.
BreakpointsByLine::BreakpointsByLine(std::span<const Breakpoint> breakpoints) {
    sorted_.reserve(breakpoints.size());
    for (const Breakpoint& breakpoint : breakpoints)
        sorted_.push_back(&breakpoint);
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Breakpoint* a, const Breakpoint* b) { return a->line < b->line; });
}

std::span<const Breakpoint* const> BreakpointsByLine::At(std::size_t line) {
    while (next_ < sorted_.size() && sorted_[next_]->line < line)
        ++next_;
    std::size_t end = next_;
    while (end < sorted_.size() && sorted_[end]->line == line)
        ++end;
    const std::span<const Breakpoint* const> here(sorted_.data() + next_, end - next_);
    next_ = end;
    return here;
}

void AppendCommandBreakpoints(std::string& out,
                              BreakpointsByLine& byLine,
                              std::span<const std::string> lines,
                              const CommandLines& command) {
    for (std::size_t line = command.first; line < command.end; ++line) {
        for (const Breakpoint* breakpoint : byLine.At(line))
            out += BreakpointLines(*breakpoint, lines[line]);
    }
}

void AppendCommandsWithBreakpoints(WrapperText& wrapper,
                                   std::span<const std::string> lines,
                                   std::span<const Breakpoint> breakpoints,
                                   const std::function<void(WrapperText&, const CommandLines&)>& writeCommand) {
    BreakpointsByLine byLine(breakpoints);
    for (const CommandLines& command : SplitIntoCommands(lines)) {
        // Collected before `writeCommand` runs and added whatever it writes, so a breakpoint still
        // acts on a command that the callback leaves out.
        std::string stops;
        AppendCommandBreakpoints(stops, byLine, lines, command);
        // The first line decides for the whole command: a breakpoint on the second line of a
        // continued label also comes after the label's last line.
        const bool after = BreakpointStopsAfterLine(lines[command.first]);
        if (!after)
            wrapper.AppendAdded(stops);
        writeCommand(wrapper, command);
        if (after)
            wrapper.AppendAdded(stops);
    }
}

}  // namespace quillon::run
