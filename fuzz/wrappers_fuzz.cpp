// The wrapper builders on any text, breakpoints and options: every line ends with CR LF; the user's lines are all
// there (the line-by-line run leaves out the commands it skips), byte for byte and in order; and no added line
// comes right after a line that goes on into the next one, read as the interpreter reads the whole wrapper, except
// the one blank line that ends a command the text left open.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/batch_lexer.h"
#include "core/text/lines.h"
#include "run/core/batch_lines.h"
#include "run/core/breakpoint.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/line_by_line_wrapper.h"
#include "run/core/line_range.h"
#include "run/core/selection_wrapper.h"

namespace {

using namespace quillon;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string_view Rest() const {
        return at_ < size_ ? std::string_view(reinterpret_cast<const char*>(data_ + at_), size_ - at_)
                           : std::string_view();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Breakpoint code: commands that stay open, open a block, or are plain.
constexpr std::string_view kCodes[] = {"set code=1 ^",
                                       "rem code ^",
                                       "echo code ^^^",
                                       "echo code",
                                       "(echo code",
                                       "echo \"code ^",
                                       "",
                                       "set code=1\r\necho code ^"};

// The wrappers' own lines all start like one of these; a user line that does too could not be told apart.
bool LooksAdded(std::string_view line) {
    constexpr std::string_view kStarts[] = {"@",        "echo.",     "echo \xC9",    "echo \xBA",  "echo \xC8",
                                            "echo * ",  "echo Pour", "echo Edition", "echo Appuy", "pause>nul",
                                            "cls",      "if \"%os%", "REM if",       "REM -",      "set code",
                                            "rem code", "echo code", "(echo code",   "echo \"code"};
    if (line == " ")
        return true;
    for (const std::string_view start : kStarts) {
        if (line.starts_with(start))
            return true;
    }
    return false;
}

// The selection's lines: a final break leaves an empty last line.
std::vector<std::string> SelectionLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

// Lines whose command the line-by-line run shows: it skips a command whose first line is blank or a comment.
std::vector<std::size_t> ShownLines(const std::vector<std::string>& lines) {
    std::vector<std::size_t> shown;
    syntax::LineState state;
    std::vector<syntax::Token> tokens;
    bool skipping = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (state.continuation == syntax::Continuation::None)
            skipping = run::IsBlankOrComment(lines[i]);
        if (!skipping)
            shown.push_back(i);
        state = syntax::LexBatchLine(lines[i], state, tokens);
    }
    return shown;
}

std::vector<std::string> WrapperLines(std::string_view wrapper) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < wrapper.size()) {
        const std::size_t end = wrapper.find("\r\n", start);
        Check(end != std::string_view::npos);
        const std::string_view line = wrapper.substr(start, end - start);
        Check(line.find_first_of("\r\n") == std::string_view::npos);
        lines.emplace_back(line);
        start = end + 2;
    }
    return lines;
}

// `expected` are indices into `userLines`, ascending.
void CheckWrapper(std::string_view wrapper,
                  const std::vector<std::string>& userLines,
                  const std::vector<std::size_t>& expected) {
    const std::vector<std::string> lines = WrapperLines(wrapper);
    // Which user line each wrapper line is, or npos for an added line.
    std::vector<std::size_t> userIndex(lines.size(), std::string::npos);
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines.size() && next < expected.size(); ++i) {
        if (lines[i] == userLines[expected[next]])
            userIndex[i] = expected[next++];
    }
    Check(next == expected.size());

    syntax::LineState state;
    std::vector<syntax::Token> tokens;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        state = syntax::LexBatchLine(lines[i], state, tokens);
        if (state.continuation == syntax::Continuation::None)
            continue;
        const bool userGoesOn = userIndex[i] != std::string::npos && userIndex[i + 1] == userIndex[i] + 1;
        if (userGoesOn)
            continue;
        Check(lines[i + 1] == " ");
        state = syntax::LexBatchLine(lines[i + 1], state, tokens);
        Check(state.continuation == syntax::Continuation::None);
        ++i;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t options = input.Byte();
    const auto autoPause = (options & 8) != 0 ? run::AutoPause::On : run::AutoPause::Off;
    const auto echo = (options & 16) != 0 ? run::LocalEcho::Disabled : run::LocalEcho::Kept;
    std::vector<run::Breakpoint> breakpoints(input.Byte() % 8);
    for (run::Breakpoint& breakpoint : breakpoints) {
        breakpoint.line = input.Byte();
        const std::uint8_t action = input.Byte();
        breakpoint.action = static_cast<run::BreakpointAction>(action % 4);
        if (breakpoint.action == run::BreakpointAction::RunCode)
            breakpoint.code = kCodes[(action >> 2) % std::size(kCodes)];
    }
    const int rangeFirst = static_cast<std::int8_t>(input.Byte());
    const int rangeLast = static_cast<std::int8_t>(input.Byte());
    const std::string_view text = input.Rest();

    const text::SplitText split = text::SplitLines(text);
    const std::vector<std::string> selection = SelectionLines(text);
    for (const std::string& line : selection) {
        if (LooksAdded(line))
            return -1;
    }
    std::vector<std::size_t> all(split.lines.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = i;

    switch (options % 5) {
        case 0:
            CheckWrapper(run::CurrentFileWrapperBytes(split, breakpoints, autoPause), split.lines, all);
            break;
        case 1:
            Check(run::StepByStepWrapperBytes(split) == text::JoinLines(split.lines, text::LineBreak::CrLf));
            break;
        case 2:
            CheckWrapper(run::LineByLineWrapperBytes(split.lines, breakpoints, autoPause), split.lines,
                         ShownLines(split.lines));
            break;
        case 3: {
            std::vector<std::size_t> selected(selection.size());
            for (std::size_t i = 0; i < selected.size(); ++i)
                selected[i] = i;
            CheckWrapper(run::SelectionWrapperBytes(text, echo, autoPause), selection, selected);
            break;
        }
        case 4: {
            const run::LineRange range{std::min(rangeFirst, rangeLast), std::max(rangeFirst, rangeLast), false};
            std::string expected = echo == run::LocalEcho::Disabled ? "@echo off\r\ncls\r\n" : "cls\r\n";
            for (int number = range.first; number <= range.last; ++number) {
                const bool inside = number >= 1 && static_cast<std::size_t>(number) <= split.lines.size();
                expected += inside ? split.lines[static_cast<std::size_t>(number - 1)] : std::string();
                expected += "\r\n";
            }
            Check(run::LineRangeWrapperBytes(split.lines, range, echo) == expected);
            break;
        }
    }
    return 0;
}
