#pragma once
// The document as a complete HTML page in the editor's colours: code page 1252 bytes, declared as such, one class
// per kind of token.

#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/token_styles.h"
#include "documents/core/export_lines.h"

namespace quillon::documents {

// `lines` are code page 1252; `title` is UTF-8 (what the user typed) and comes out in code page 1252, with
// character references for what that code page cannot hold.
std::string ExportHtml(const std::vector<std::string>& lines,
                       const syntax::TokenStyleTable& styles,
                       std::string_view title,
                       const ExportFont& font = {});

}  // namespace quillon::documents
