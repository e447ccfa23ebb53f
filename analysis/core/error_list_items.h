#pragma once
// What the error list shows for an analysis, and which finding each of its items stands for.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analysis/core/check_finding.h"
#include "analysis/core/error_finder.h"

namespace quillon::analysis {

struct ErrorListItem {
    std::string text;      // CP1252
    bool isError = false;  // the error picture; otherwise the warning picture
    bool isCheck = false;  // the checker's own picture, whatever isError says
};

// The end-of-file line first when a jump to the end-of-file target was seen, then every finding in order.
std::vector<ErrorListItem> ErrorListItems(const ErrorFinderResult& result);

// The checker's findings, one item each in their order.
std::vector<ErrorListItem> CheckListItems(const std::vector<CheckFinding>& findings);

// The index in `result.SyntaxeErrors` of list item `item`; none for the end-of-file line, for no selection
// (a negative item) and for an item past the findings.
std::optional<std::size_t> FindingOfItem(const ErrorFinderResult& result, int item);

}  // namespace quillon::analysis
