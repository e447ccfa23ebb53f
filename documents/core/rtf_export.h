#pragma once
// The document as an RTF file in the editor's colours and styles: a font table, a colour table of the styles'
// colours, accented letters as \'hh escapes of code page 1252.

#include <string>
#include <vector>

#include "core/syntax/token_styles.h"
#include "documents/core/export_lines.h"

namespace quillon::documents {

// `lines` are code page 1252.
std::string ExportRtf(const std::vector<std::string>& lines,
                      const syntax::TokenStyleTable& styles,
                      const ExportFont& font = {});

}  // namespace quillon::documents
