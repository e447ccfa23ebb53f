#pragma once
// The batch lexer over the document: each line is lexed from the state the document keeps at its start, and the
// states are made known forward from the last known one, so that only the lines on screen need lexing.

#include <cstddef>
#include <vector>

#include "core/document/document.h"
#include "core/syntax/batch_lexer.h"

namespace quillon::editing {

// Lexes forward from the first line whose start state is unknown until the state at `line` is known, at most
// `maxLines` lines in one call (a jump into a huge file catches up over several calls). True once it is known.
bool MakeLexerStateKnown(document::Document& document, std::size_t line, std::size_t maxLines);

struct LexedLine {
    // The state the next line starts in changed from what the document held, so the lines below may look
    // different now.
    bool nextStateChanged = false;
};

// The tokens of `line`, lexed from its start state; a state not yet known is taken as the one stored (the best
// guess until MakeLexerStateKnown reaches it). Records the next line's start state when this one's is known.
LexedLine LexDocumentLine(document::Document& document, std::size_t line, std::vector<syntax::Token>& tokens);

}  // namespace quillon::editing
