/*
 * Converts UTF-8 to CP1251 one character at a time, for ASCII and Russian letters.
 */
#include "sharedlib/core/kyr_cp1251.h"

namespace quillon::sharedlib {

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        if ((lead & 0xE0) != 0xC0 || i + 1 >= utf8.size()) {
            out += '?';
            continue;
        }
        // Five bits of the lead byte and six of the next form the code: П is D0 9F, so 0x10 << 6 |
        // 0x1F = 0x41F, which becomes 0xC0 + 0x0F = 0xCF.
        const unsigned code = (lead & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
        if (code >= 0x410 && code <= 0x44F)
            out += static_cast<char>(0xC0 + (code - 0x410));
        else if (code == 0x401)
            out += '\xA8';
        else if (code == 0x451)
            out += '\xB8';
        else
            out += '?';
    }
    return out;
}

}  // namespace quillon::sharedlib
