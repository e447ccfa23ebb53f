/*
 * Plans replacements as edits and applies them in one go. PlanReplace handles the current
 * selection, PlanReplaceAll turns each FindAll match into an edit, and ApplyEdits builds the new
 * text. Offsets in the edits refer to the original text, so they must come in ascending order
 * without overlap, as FindAll delivers them.
 */
#include "core/search/replace.h"

#include <stdexcept>

namespace quillon::search {

ReplaceStep PlanReplace(std::string_view text,
                        Match selection,
                        std::size_t caret,
                        std::string_view pattern,
                        std::string_view replacement,
                        const SearchOptions& options) {
    // A selection that is not a match yields no edit and leaves the caret where it was.
    if (!IsOccurrence(text, selection, pattern, options))
        return {std::nullopt, caret};
    return {Edit{selection.offset, selection.length, replacement}, selection.offset + replacement.size()};
}

std::vector<Edit> PlanReplaceAll(std::string_view text,
                                 std::size_t from,
                                 std::string_view pattern,
                                 std::string_view replacement,
                                 const SearchOptions& options) {
    const std::vector<Match> matches = FindAll(text, from, pattern, options);
    std::vector<Edit> edits;
    edits.reserve(matches.size());
    for (const Match& match : matches)
        edits.push_back({match.offset, match.length, replacement});
    return edits;
}

std::string ApplyEdits(std::string_view text, std::span<const Edit> edits) {
    std::size_t resultSize = text.size();
    std::size_t previousEnd = 0;
    for (const Edit& edit : edits) {
        // The length is compared with what remains after the offset, because offset + length could
        // overflow.
        if (edit.offset < previousEnd || edit.offset > text.size() || edit.length > text.size() - edit.offset) {
            throw std::invalid_argument("edits out of order, overlapping or outside the text");
        }
        previousEnd = edit.offset + edit.length;
        resultSize = resultSize - edit.length + edit.replacement.size();
    }
    std::string result;
    result.reserve(resultSize);
    std::size_t copied = 0;
    // For "abcabc" with b replaced by XY, the edits at 1 and 4 give "aXYcaXYc", the eight bytes
    // reserved above.
    for (const Edit& edit : edits) {
        result.append(text.substr(copied, edit.offset - copied));
        result.append(edit.replacement);
        copied = edit.offset + edit.length;
    }
    result.append(text.substr(copied));
    return result;
}

}  // namespace quillon::search
