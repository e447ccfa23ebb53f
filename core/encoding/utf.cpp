/*
 * Converts text between UTF-8, UTF-16 and the two code pages, with UTF-16 as the middle form for
 * conversions between UTF-8 and a code page. No function reports an error: malformed UTF-8, and
 * lone surrogates on their way to UTF-8, become U+FFFD.
 */
#include "core/encoding/utf.h"

#include "core/encoding/codepages.h"

namespace quillon::encoding {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate, which both the decoder and the
// surrogate handling in Utf16ToUtf8 ensure. For example 0xE9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        // The remaining 20 bits split into two halves of ten: U+1F600 leaves 0xF600, which gives
        // 0xD83D and 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Decodes one code point at `pos`, advancing it; malformed or overlong sequences give U+FFFD for one byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
    // Steps past the lead byte at once, so every early return has consumed exactly one byte and
    // the caller's loop always moves on. `pos` must be inside the text.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (pos + static_cast<std::size_t>(extra) > s.size()) return kReplacement;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
    }
    // `minimum` is the smallest value that needs this length: 0xC0 0x80 decodes to 0, below 0x80,
    // and is refused. Its second byte is then read as a lead of its own and gives another U+FFFD.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    pos += static_cast<std::size_t>(extra);
    return cp;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for the whole result, since no sequence yields more units than it has bytes: four
    // bytes make two units at most.
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) AppendUtf16(out, DecodeUtf8(utf8, pos));
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
            // Reverses the split in AppendUtf16: 0xD83D and 0xDE00 give 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form.
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::u16string Cp1252ToUtf16(std::string_view cp1252) {
    std::u16string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) out += Cp1252ToUnicode(static_cast<unsigned char>(c));
    return out;
}

std::string Utf16ToCp1252(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        // A surrogate pair is one character outside the code page: one '?', not two.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            ++i;
            out += '?';
            continue;
        }
        out += static_cast<char>(UnicodeToCp1252(unit));
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view cp1252) { return Utf16ToUtf8(Cp1252ToUtf16(cp1252)); }

// Going through UTF-16 turns a four-byte character into a surrogate pair, and so into a single
// '?'.
std::string Utf8ToCp1252(std::string_view utf8) { return Utf16ToCp1252(Utf8ToUtf16(utf8)); }

std::string Utf8ToCp850(std::string_view utf8) {
    std::string out;
    // The temporary string lives until the loop ends, because the range binds to it directly.
    for (const char16_t unit : Utf8ToUtf16(utf8)) out += static_cast<char>(UnicodeToCp850(unit));
    return out;
}

}  // namespace quillon::encoding
