#pragma once
// A byte-for-byte conversion of the whole document (console and Windows character sets, accent removal) as one
// undoable change. Only the runs of bytes that change are replaced, so the lines keep their marks (breakpoints,
// bookmarks) and the undo step holds no more than what changed.

#include "core/document/document.h"

namespace quillon::codegen {

using ByteConversion = unsigned char (*)(unsigned char);

// True when some byte changed; the document is then modified. Line breaks must map to themselves.
bool ConvertDocument(document::Document& document, ByteConversion convert, const document::Selection& current);

}  // namespace quillon::codegen
