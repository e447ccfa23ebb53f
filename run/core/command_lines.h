#pragma once
// Which lines the interpreter reads as one command: a line ending with a "^" that goes on (an odd number of them,
// outside a string, as the editor's lexer reads it) joins the next line to its command. A wrapper adds its lines
// only between commands, never inside one.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/syntax/batch_lexer.h"

namespace quillon::run {

// The lines [first, end) of one command. `leftOpen`: its last line still goes on, which only the text's last
// command can do; whatever the wrapper writes next would join it.
struct CommandLines {
    std::size_t first = 0;
    std::size_t end = 0;
    bool leftOpen = false;
};

// Reads lines one after the other, the way the lexer carries its state from line to line.
class CommandReader {
public:
    // True when `line` leaves its command going on into the next line.
    bool Read(std::string_view line);

private:
    syntax::LineState state_;
    std::vector<syntax::Token> tokens_;
};

std::vector<CommandLines> SplitIntoCommands(std::span<const std::string> lines);

// A wrapper being written: the user's commands and the lines the environment adds between them. A text that ends
// inside a command is ended with AppendCommandEnd before any added line, so that nothing added joins it.
class WrapperText {
public:
    // Appends the lines of `command`, each ended by CR LF.
    void AppendCommand(std::span<const std::string> lines, const CommandLines& command);
    // Appends added lines, already ended by CR LF.
    void AppendAdded(std::string_view bytes);

    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
    bool commandOpen_ = false;
};

// Appends the line that ends a command a text left open: one blank, which the command takes as a trailing blank.
// An empty line would not do: its break would be taken into the command and the line after it joined as well.
void AppendCommandEnd(std::string& out);

}  // namespace quillon::run
