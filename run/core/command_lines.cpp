/*
 * Groups lines into commands by running the batch lexer over them, and keeps added lines out of a
 * command that the text left open. WrapperText remembers from the last AppendCommand whether that
 * command is still open, and AppendAdded acts on it.
 */
#include "run/core/command_lines.h"

#include "run/core/batch_lines.h"

namespace quillon::run {

bool CommandReader::Read(std::string_view line) {
    state_ = syntax::LexBatchLine(line, state_, tokens_);
    return state_.continuation != syntax::Continuation::None;
}

// Each line lands in exactly one command: the lines echo a ^, b and dir give [0, 2) and [2, 3).
std::vector<CommandLines> SplitIntoCommands(std::span<const std::string> lines) {
    std::vector<CommandLines> commands;
    CommandReader reader;
    std::size_t first = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!reader.Read(lines[line])) {
            commands.push_back({first, line + 1, false});
            first = line + 1;
        }
    }
    if (first < lines.size())
        commands.push_back({first, lines.size(), true});
    return commands;
}

void WrapperText::AppendCommand(std::span<const std::string> lines, const CommandLines& command) {
    for (std::size_t line = command.first; line < command.end; ++line)
        AppendEditorLine(bytes_, lines[line]);
    commandOpen_ = command.leftOpen;
}

void WrapperText::AppendAdded(std::string_view bytes) {
    if (bytes.empty())
        return;
    if (commandOpen_)
        AppendCommandEnd(bytes_);
    // Cleared so that the ending is written once, not before each later addition.
    commandOpen_ = false;
    bytes_ += bytes;
}

void AppendCommandEnd(std::string& out) {
    AppendEditorLine(out, " ");
}

}  // namespace quillon::run
