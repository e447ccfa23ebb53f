/*
 * Gives each line its tokens by handing the lexer state returned for one line to the next, so the
 * order of the lines matters.
 */
#include "documents/core/export_lines.h"

#include "core/syntax/batch_lexer.h"

namespace quillon::documents {

std::vector<LexedLine> LexLines(const std::vector<std::string>& lines) {
    std::vector<LexedLine> lexed;
    lexed.reserve(lines.size());
    syntax::LineState state;
    for (const std::string& line : lines) {
        LexedLine& entry = lexed.emplace_back();
        entry.text = line;
        state = syntax::LexBatchLine(line, state, entry.tokens);
    }
    return lexed;
}

}  // namespace quillon::documents
