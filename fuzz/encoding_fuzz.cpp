// Conversions between the code pages, UTF-8 and UTF-16, checked by the round trips that must give the input back.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/encoding/codepages.h"
#include "core/encoding/utf.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace quillon::encoding;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Well-formed UTF-8, by the book: shortest form, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < shortest || c > 0x10FFFF || IsSurrogate(c))
            return false;
        i += length;
    }
    return true;
}

// The UTF-16 text with every unpaired surrogate replaced by U+FFFD.
std::u16string WithoutLoneSurrogates(std::u16string_view units) {
    std::u16string out(units);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool high = out[i] >= 0xD800 && out[i] <= 0xDBFF;
        if (high && i + 1 < out.size() && out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) {
            ++i;
        } else if (IsSurrogate(out[i])) {
            out[i] = 0xFFFD;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Every CP1252 byte stands for a character of its own (the undefined ones for the C1 control of the same value),
    // so CP1252 text comes back unchanged from UTF-16 and from UTF-8.
    FUZZ_CHECK(Utf16ToCp1252(Cp1252ToUtf16(bytes)) == bytes);
    FUZZ_CHECK(Utf8ToCp1252(Cp1252ToUtf8(bytes)) == bytes);

    std::string viaOem = Cp1252ToCp850(bytes);
    std::string viaAnsi = Cp850ToCp1252(bytes);
    FUZZ_CHECK(viaOem.size() == size && viaAnsi.size() == size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // CP850 likewise holds 256 distinct characters.
        FUZZ_CHECK(UnicodeToCp850(Cp850ToUnicode(byte)) == byte);
        // Between the two code pages, a character both hold comes back; the best fits of the others may not.
        const auto oem = static_cast<unsigned char>(viaOem[i]);
        FUZZ_CHECK(oem == Cp1252ToCp850(byte));
        if (Cp850ToUnicode(oem) == Cp1252ToUnicode(byte))
            FUZZ_CHECK(Cp850ToCp1252(oem) == byte);
        const auto ansi = static_cast<unsigned char>(viaAnsi[i]);
        FUZZ_CHECK(ansi == Cp850ToCp1252(byte));
        if (Cp1252ToUnicode(ansi) == Cp850ToUnicode(byte))
            FUZZ_CHECK(Cp1252ToCp850(ansi) == byte);
    }

    // UTF-8: decoding never fails; encoding again gives well-formed UTF-8, the input itself when it was well-formed,
    // and decoding that gives the same units.
    const std::u16string decoded = Utf8ToUtf16(bytes);
    const std::string encoded = Utf16ToUtf8(decoded);
    FUZZ_CHECK(IsValidUtf8(encoded));
    if (IsValidUtf8(bytes))
        FUZZ_CHECK(encoded == bytes);
    FUZZ_CHECK(Utf8ToUtf16(encoded) == decoded);

    // UTF-16 from the bytes taken in pairs: through UTF-8 and back it stays the same but for unpaired surrogates.
    std::u16string units(size / 2, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    const std::string unitsAsUtf8 = Utf16ToUtf8(units);
    FUZZ_CHECK(IsValidUtf8(unitsAsUtf8));
    FUZZ_CHECK(Utf8ToUtf16(unitsAsUtf8) == WithoutLoneSurrogates(units));
    return 0;
}
