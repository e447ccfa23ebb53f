#pragma once
// The word being typed before the caret and what choosing an entry does to the caret's line. Columns are 0-based
// byte columns of a CP1252 line; the caret may stand past the line's end (virtual space).

#include <cstddef>
#include <string>
#include <string_view>

#include "core/completion/completion_entry.h"

namespace quillon::completion {

bool IsEndCharacter(std::string_view endCharacters, char c);

struct TypedWord {
    std::size_t startColumn = 0;
    std::size_t endColumn = 0;  // the caret column
    std::string_view text;      // part of the line given to FindTypedWord
};

// The word runs back from the caret to just after the nearest end character, blank or control character, or to the
// line's start. Past the line's end only virtual blanks precede the caret, so the word is empty there.
TypedWord FindTypedWord(std::string_view line, std::size_t caretColumn, std::string_view endCharacters);

// Choosing an entry: the columns [startColumn, endColumn) are replaced by `text`, as one undoable step, and the
// caret goes to `caretColumnAfter`.
struct CompletionEdit {
    std::size_t startColumn = 0;
    std::size_t endColumn = 0;
    std::string text;
    std::size_t caretColumnAfter = 0;
};

CompletionEdit MakeCompletionEdit(std::string_view line,
                                  std::size_t caretColumn,
                                  std::string_view endCharacters,
                                  const CompletionEntry& chosen);

// The line after the edit; a start past the line's end is first padded with blanks, as the editor does for a caret
// in virtual space.
std::string ApplyCompletionEdit(std::string_view line, const CompletionEdit& edit);

}  // namespace quillon::completion
