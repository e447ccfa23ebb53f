/*
 * Turns the choices of two dialogs into a search request and remembers which kind was asked last.
 * Find and Replace note the kind before the shared helper builds the request, so a refused text
 * still counts as the last one. Repeat goes back through them with the choices it is given, which
 * leaves the remembered kind unchanged.
 */
#include "documents/core/search_requests.h"

#include <utility>

#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"

namespace quillon::documents {
namespace {

std::optional<SearchRequest> MakeRequest(SearchAction action,
                                         const DialogChoices& choices,
                                         const search::SearchOptions& options) {
    auto pattern = ExactCp1252(choices.findWhat);
    if (!pattern || pattern->empty())
        return std::nullopt;
    SearchRequest request;
    request.action = action;
    request.pattern = std::move(*pattern);
    // The document holds code page 1252 only: a character outside it is inserted as its best fit, as when typed.
    if (action != SearchAction::kFind)
        request.replacement = encoding::Utf16ToCp1252(choices.replaceWith);
    request.options = options;
    return request;
}

}  // namespace

std::optional<SearchRequest> SearchRequests::Find(const DialogChoices& findDialog) {
    lastKind_ = LastSearchKind::kFind;
    return MakeRequest(
        SearchAction::kFind, findDialog,
        {.matchCase = findDialog.matchCase, .wholeWord = findDialog.wholeWord, .backwards = !findDialog.down});
}

std::optional<SearchRequest> SearchRequests::Replace(const DialogChoices& replaceDialog, bool all) {
    lastKind_ = LastSearchKind::kReplace;
    lastReplaceAll_ = all;
    return MakeRequest(all ? SearchAction::kReplaceAll : SearchAction::kReplace, replaceDialog,
                       {.matchCase = replaceDialog.matchCase, .wholeWord = replaceDialog.wholeWord});
}

std::optional<SearchRequest> SearchRequests::Repeat(const DialogChoices& findDialog,
                                                    const DialogChoices& replaceDialog) {
    switch (lastKind_) {
        case LastSearchKind::kFind:
            return Find(findDialog);
        case LastSearchKind::kReplace:
            // The flag is set by Replace alone; a Find leaves it untouched, and it is read only
            // when the last kind is a replace.
            return Replace(replaceDialog, lastReplaceAll_);
        case LastSearchKind::kNone:
            break;
    }
    return std::nullopt;
}

std::string_view TrimmedSelection(std::string_view selection) {
    // Without the cast, an accented letter such as 0xE9 would be negative where char is signed,
    // and would be cut as a blank.
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!selection.empty() && isBlank(selection.front()))
        selection.remove_prefix(1);
    while (!selection.empty() && isBlank(selection.back()))
        selection.remove_suffix(1);
    // Still a view into the caller's text, which must outlive it.
    return selection;
}

std::optional<std::string> ExactCp1252(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        // Each unit must survive the round trip: U+0151 with best fit 0x6F comes back as U+006F,
        // so the whole text is refused.
        const unsigned char byte = encoding::UnicodeToCp1252(unit);
        if (encoding::Cp1252ToUnicode(byte) != unit)
            return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace quillon::documents
