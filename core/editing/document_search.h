#pragma once
// Finding a pattern in the document without gathering its text in one piece: a pattern without a line break
// cannot match across lines, so it is sought piece by piece (each holds whole lines), and the text keeps its
// spread-out room for the next keystroke. A pattern with a break is sought in the gathered text.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/document/document.h"
#include "core/search/find.h"

namespace quillon::editing {

// As search::Find over document.View().
std::optional<search::Match> FindInDocument(document::Document& document,
                                            std::size_t from,
                                            std::string_view pattern,
                                            const search::SearchOptions& options);

}  // namespace quillon::editing
