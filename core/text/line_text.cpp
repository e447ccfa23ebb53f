/*
 * Trims and lower-cases single lines byte by byte; the trimmed result is a view into the caller's
 * bytes, the lowered one a separate string.
 */
#include "core/text/line_text.h"

#include "core/encoding/cp1252_letters.h"

namespace quillon::text {

std::string_view TrimBlanks(std::string_view line) {
    // Where char is signed, accented letters would be negative without the cast and get trimmed.
    while (!line.empty() && static_cast<unsigned char>(line.front()) <= ' ')
        line.remove_prefix(1);
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ')
        line.remove_suffix(1);
    return line;
}

std::string LowerCaseCp1252(std::string_view line) {
    std::string lowered(line);
    for (char& c : lowered)
        c = static_cast<char>(encoding::Cp1252ToLower(static_cast<unsigned char>(c)));
    return lowered;
}

}  // namespace quillon::text
