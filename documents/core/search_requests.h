#pragma once
// What the Find and Replace dialogs ask of the editor, and which request F3 repeats. Each dialog keeps its own
// text and boxes; the Replace dialog's find-next button searches with the Find dialog's direction and boxes.

#include <optional>
#include <string>
#include <string_view>

#include "core/search/find.h"

namespace quillon::documents {

// Which request F3 repeats.
enum class LastSearchKind : int { kFind = 0, kReplace = 1, kNone = 2 };

// What a dialog shows. The Replace dialog has no direction of its own: its requests always go forward.
struct DialogChoices {
    std::u16string findWhat;
    std::u16string replaceWith;
    bool down = true;
    bool wholeWord = false;
    bool matchCase = false;
};

enum class SearchAction { kFind, kReplace, kReplaceAll };

// One run of the editor's search or search-and-replace, from the caret, without wrapping. Texts are code page
// 1252, as the document.
struct SearchRequest {
    SearchAction action = SearchAction::kFind;
    std::string pattern;
    std::string replacement;
    search::SearchOptions options;
};

class SearchRequests {
public:
    LastSearchKind LastKind() const { return lastKind_; }

    // The Find dialog's find-next button, and the Replace dialog's once its text was copied to the Find dialog.
    // Empty when the text cannot occur in a document: the search then finds nothing, as for any other miss.
    std::optional<SearchRequest> Find(const DialogChoices& findDialog);
    // The Replace dialog's replace (all = false) and replace-all buttons.
    std::optional<SearchRequest> Replace(const DialogChoices& replaceDialog, bool all);
    // F3: the last request again, with the dialogs' current texts and boxes; a repeated replace-all replaces all
    // again. Empty before any request (the caller shows the Find dialog instead) and when Find or Replace would be.
    std::optional<SearchRequest> Repeat(const DialogChoices& findDialog, const DialogChoices& replaceDialog);

private:
    LastSearchKind lastKind_ = LastSearchKind::kNone;
    bool lastReplaceAll_ = false;
};

// The selection as a dialog's preset search text: without the blanks (spaces, tabs, line breaks and other control
// characters) around it; empty when nothing else is left, and the dialog's text is then kept.
std::string_view TrimmedSelection(std::string_view selection);

// The document's bytes for a search text, or nothing when it holds a character code page 1252 lacks: no document
// can contain it, and a best fit ("ő" read as "o") would find text the user did not ask for.
std::optional<std::string> ExactCp1252(std::u16string_view text);

}  // namespace quillon::documents
