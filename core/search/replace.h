#pragma once
// Replacing found text, as edits the document applies (so that they can be undone) or as a new text.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/search/find.h"

namespace quillon::search {

struct Edit {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view replacement;

    friend bool operator==(const Edit&, const Edit&) = default;
};

// The replace command's step: when the selection is an occurrence of the pattern, it is replaced; either way the
// next occurrence is then searched forward from searchFrom in the text after the edit.
struct ReplaceStep {
    std::optional<Edit> edit;
    std::size_t searchFrom = 0;
};

ReplaceStep PlanReplace(std::string_view text,
                        Match selection,
                        std::size_t caret,
                        std::string_view pattern,
                        std::string_view replacement,
                        const SearchOptions& options);

// Replace all: every occurrence from `from` to the end, forward, without wrapping. The edits are in order and
// refer to the text as it was before any of them.
std::vector<Edit> PlanReplaceAll(std::string_view text,
                                 std::size_t from,
                                 std::string_view pattern,
                                 std::string_view replacement,
                                 const SearchOptions& options);

// The text with the edits made. They must be in order, not overlapping and inside the text; otherwise
// std::invalid_argument is thrown.
std::string ApplyEdits(std::string_view text, std::span<const Edit> edits);

}  // namespace quillon::search
