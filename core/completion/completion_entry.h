#pragma once
// One line of the completion list: what the list shows and what choosing it types. Both are CP1252 bytes, like the
// document they end up in.

#include <string>
#include <string_view>

namespace quillon::completion {

struct CompletionEntry {
    std::string shownLine;   // "category\tshown form\tdescription"
    std::string insertText;  // replaces the word being typed
};

// The three columns of a shown line. Missing columns are empty; tabs past the second stay in the description.
struct ShownColumns {
    std::string_view category;
    std::string_view shownForm;
    std::string_view description;
};

ShownColumns SplitShownLine(std::string_view shownLine);

}  // namespace quillon::completion
