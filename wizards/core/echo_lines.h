#pragma once
// Text turned into the batch lines that print it: each line becomes "echo <line>", an empty one "echo.". Texts are
// single-byte (console drawings are code page 850 bytes) with CR LF line breaks. The signs the console would take as
// redirections or command separators (^ & | < >) get a caret and % is doubled, so that every line prints as typed.

#include <string>
#include <string_view>

namespace quillon::wizards {

// The border creator's code: every line of `drawing` prefixed. A drawing that ends with a line break ends with a
// last "echo " (nothing follows it to make it "echo."). Empty for an empty drawing.
std::string BorderCode(std::string_view drawing);

// The text display wizard's code: `text` taken as its lines (CR LF, LF or CR between them; a final line break adds
// no line), each line's code followed by CR LF. Empty for an empty text.
std::string TextDisplayCode(std::string_view text);

// The lines of `text` joined again with CR LF after each, the way an edit box hands its lines over.
std::string LinesWithBreaks(std::string_view text);

}  // namespace quillon::wizards
