/*
 * Turns analysis results into list rows and maps a row back to its finding; the optional NT line
 * at the top shifts the rows by one, and both directions must agree on it.
 */
#include "analysis/core/error_list_items.h"

#include "analysis/core/error_finder_texts.h"

namespace quillon::analysis {

std::vector<ErrorListItem> ErrorListItems(const ErrorFinderResult& result) {
    std::vector<ErrorListItem> items;
    items.reserve(result.SyntaxeErrors.size() + 1);
    if (result.NtSyntaxFound)
        items.push_back({EndOfFileTargetMessage(), false});
    for (const TSyntaxeError& finding : result.SyntaxeErrors)
        items.push_back({finding.MessageText, finding.Severity == kSeverityError});
    return items;
}

// No line is put in front here, so a row's position is the index of its finding and FindingOfItem
// is not needed.
std::vector<ErrorListItem> CheckListItems(const std::vector<CheckFinding>& findings) {
    std::vector<ErrorListItem> items;
    items.reserve(findings.size());
    for (const CheckFinding& finding : findings)
        items.push_back({finding.message, false, true});
    return items;
}

// With the NT line shown, item 0 gives none and item 1 gives finding 0; without it, item 0 gives
// finding 0. Testing against `first` before the cast keeps a negative difference from becoming a
// huge index.
std::optional<std::size_t> FindingOfItem(const ErrorFinderResult& result, int item) {
    const int first = result.NtSyntaxFound ? 1 : 0;
    if (item < first)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(item - first);
    if (index >= result.SyntaxeErrors.size())
        return std::nullopt;
    return index;
}

}  // namespace quillon::analysis
