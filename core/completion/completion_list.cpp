/*
 * Filter tests the entries one by one and returns indexes for At instead of copies, so they hold
 * only for this list's entries.
 */
#include "core/completion/completion_list.h"

#include "core/encoding/cp1252_letters.h"

namespace quillon::completion {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Keeps text[i] within bounds below. An empty prefix skips the loop and matches any text.
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (encoding::Cp1252ToLower(static_cast<unsigned char>(text[i])) !=
            encoding::Cp1252ToLower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

std::vector<std::size_t> CompletionList::Filter(std::string_view typedWord) const {
    std::vector<std::size_t> matches;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (StartsWithIgnoringCase(entries_[i].insertText, typedWord))
            matches.push_back(i);
    }
    return matches;
}

}  // namespace quillon::completion
