#pragma once
// The entries of a completion list and the filtering by the word being typed.
//
// The match key is the entry's inserted text: an entry is listed when its inserted text starts with the typed word,
// letters compared without regard to case by the CP1252 rules ("é" matches "É"). The inserted text is what the
// user is typing towards, and the shown form is often decorated ("SET [Variable]=0" for "set Variable="), so it
// would make a poor key.

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/completion/completion_entry.h"

namespace quillon::completion {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

class CompletionList {
public:
    CompletionList() = default;
    explicit CompletionList(std::vector<CompletionEntry> entries) : entries_(std::move(entries)) {}

    const std::vector<CompletionEntry>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    const CompletionEntry& At(std::size_t index) const { return entries_.at(index); }

    // Indexes of the entries whose inserted text starts with `typedWord`, in list order; an empty word keeps all.
    std::vector<std::size_t> Filter(std::string_view typedWord) const;

private:
    std::vector<CompletionEntry> entries_;
};

}  // namespace quillon::completion
