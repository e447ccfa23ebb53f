/*
 * Lexes single lines from their stored start state and hands each end state to the next line, so
 * the known part grows downwards.
 */
#include "core/editing/line_lexing.h"

namespace quillon::editing {

bool MakeLexerStateKnown(document::Document& document, std::size_t line, std::size_t maxLines) {
    std::vector<syntax::Token> tokens;
    for (std::size_t done = 0; document.LexerStatesValidBefore() <= line; ++done) {
        if (done == maxLines)
            return false;
        LexDocumentLine(document, document.LexerStatesValidBefore() - 1, tokens);
    }
    return true;
}

LexedLine LexDocumentLine(document::Document& document, std::size_t line, std::vector<syntax::Token>& tokens) {
    const auto start = syntax::LineState::Unpack(document.LineLexerState(line));
    const syntax::LineState end = syntax::LexBatchLine(document.LineView(line), start, tokens);
    LexedLine result;
    const std::size_t next = line + 1;
    if (next < document.LineCount() && line < document.LexerStatesValidBefore()) {
        // Compared before the store below overwrites the old state.
        result.nextStateChanged = document.LineLexerState(next) != end.Pack();
        if (next <= document.LexerStatesValidBefore())
            document.SetLineLexerState(next, end.Pack());
    }
    return result;
}

}  // namespace quillon::editing
