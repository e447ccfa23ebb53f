#pragma once
// What the HTML and RTF exports share: the document's lines with the lexer's tokens, lexed from the first line on
// as the editor lexes them, and the font they are drawn in.

#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/token.h"

namespace quillon::documents {

struct ExportFont {
    std::string_view name = "Courier New";
    int points = 10;
};

struct LexedLine {
    std::string_view text;  // code page 1252
    std::vector<syntax::Token> tokens;
};

// Views into `lines`, which must outlive the result.
std::vector<LexedLine> LexLines(const std::vector<std::string>& lines);

}  // namespace quillon::documents
