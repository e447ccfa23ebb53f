#pragma once
// Breakpoints of a document and the lines they add to the current-file and line-by-line wrappers. Every added line
// starts with "@", so it neither shows nor changes the script's echo state; the user's code runs as typed.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/core/command_lines.h"

namespace quillon::run {

enum class BreakpointAction {
    ShowLine,       // the line's value (variables expanded) in a frame like the run prompts, then wait for a key
    Pause,          // the interpreter's own "pause"
    ListVariables,  // "set", then wait for a key
    RunCode,        // the user's code
};

struct Breakpoint {
    std::size_t line = 0;  // 0-based editor line
    BreakpointAction action = BreakpointAction::ShowLine;
    std::string code;  // RunCode: CP1252 bytes as typed; lines end at CR, LF or CR LF
};

// The lines `breakpoint` adds, each ended by CR LF. `lineText` is the marked line as in the editor. Code that
// ends inside a command is ended there, so that it does not take in the line after it.
std::string BreakpointLines(const Breakpoint& breakpoint, std::string_view lineText);

// A label's breakpoint stops right after the label, so a jump to the label stops as well; any other line's stops
// right before it. A command of several lines stops as its first line does, before its first line or after its last.
bool BreakpointStopsAfterLine(std::string_view lineText);

// Hands a builder that walks the lines in order the breakpoints of each line, in the order they were given.
// Breakpoints past the last line are never handed out.
class BreakpointsByLine {
public:
    explicit BreakpointsByLine(std::span<const Breakpoint> breakpoints);

    // The breakpoints on `line`; lines must be asked in ascending order, each once.
    std::span<const Breakpoint* const> At(std::size_t line);

private:
    std::vector<const Breakpoint*> sorted_;
    std::size_t next_ = 0;
};

// Appends the lines of the breakpoints on the lines of `command`, in the order of their lines.
void AppendCommandBreakpoints(std::string& out,
                              BreakpointsByLine& byLine,
                              std::span<const std::string> lines,
                              const CommandLines& command);

// Writes every command of `lines` into `wrapper` through `writeCommand`, each with the lines of its breakpoints before
// it, or after it for a label's.
void AppendCommandsWithBreakpoints(WrapperText& wrapper,
                                   std::span<const std::string> lines,
                                   std::span<const Breakpoint> breakpoints,
                                   const std::function<void(WrapperText&, const CommandLines&)>& writeCommand);

}  // namespace quillon::run
