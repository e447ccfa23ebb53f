#pragma once
// Character offsets as edit-control messages count them: the text read as its lines joined by CR LF, whatever
// breaks the file itself uses. The line index keeps the sums these need, so each call is a lookup or a binary search.

#include <cstddef>

#include "core/document/document.h"

namespace quillon::editing {

// Virtual space counts as the line's end.
std::size_t CrLfOffsetOf(const document::Document& document, document::TextPosition position);
// An offset inside a CR LF pair or past the end goes to the end of that line, respectively of the text.
document::TextPosition PositionOfCrLfOffset(const document::Document& document, std::size_t offset);
// Length of the lines joined by CR LF.
std::size_t CrLfTextLength(const document::Document& document);

}  // namespace quillon::editing
