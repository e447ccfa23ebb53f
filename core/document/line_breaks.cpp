/*
 * Measures a text's final break, testing for CR LF before the lone bytes it contains.
 */
#include "core/document/line_breaks.h"

namespace quillon::document {

std::size_t FinalBreakLength(std::string_view bytes) {
    if (bytes.ends_with("\r\n"))
        return 2;
    if (!bytes.empty() && IsBreakByte(bytes.back()))
        return 1;
    return 0;
}

}  // namespace quillon::document
