/*
 * Finds the word that ends at the caret by scanning back over the line, and turns a chosen entry
 * into a replacement of that word. FindTypedWord supplies the columns, MakeCompletionEdit adds the
 * entry's text and the new caret column, and ApplyCompletionEdit carries the edit out on a copy of
 * the line.
 */
#include "core/completion/completion_word.h"

#include <algorithm>

namespace quillon::completion {

namespace {

bool EndsWord(std::string_view endCharacters, char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast, accented letters
    // would end the word.
    return static_cast<unsigned char>(c) <= ' ' || IsEndCharacter(endCharacters, c);
}

}  // namespace

bool IsEndCharacter(std::string_view endCharacters, char c) {
    return endCharacters.find(c) != std::string_view::npos;
}

TypedWord FindTypedWord(std::string_view line, std::size_t caretColumn, std::string_view endCharacters) {
    TypedWord word;
    word.startColumn = caretColumn;
    word.endColumn = caretColumn;
    if (caretColumn > line.size())
        return word;
    while (word.startColumn > 0 && !EndsWord(endCharacters, line[word.startColumn - 1]))
        --word.startColumn;
    word.text = line.substr(word.startColumn, caretColumn - word.startColumn);
    return word;
}

CompletionEdit MakeCompletionEdit(std::string_view line,
                                  std::size_t caretColumn,
                                  std::string_view endCharacters,
                                  const CompletionEntry& chosen) {
    const TypedWord word = FindTypedWord(line, caretColumn, endCharacters);
    CompletionEdit edit;
    edit.startColumn = word.startColumn;
    edit.endColumn = word.endColumn;
    edit.text = chosen.insertText;
    edit.caretColumnAfter = word.startColumn + chosen.insertText.size();
    return edit;
}

std::string ApplyCompletionEdit(std::string_view line, const CompletionEdit& edit) {
    std::string result(line);
    if (result.size() < edit.startColumn)
        result.resize(edit.startColumn, ' ');
    // The padding above keeps the lower bound from exceeding the upper one, which std::clamp
    // requires.
    const std::size_t end = std::clamp(edit.endColumn, edit.startColumn, result.size());
    result.replace(edit.startColumn, end - edit.startColumn, edit.text);
    return result;
}

}  // namespace quillon::completion
