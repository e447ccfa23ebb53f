#pragma once
// The one place where our UTF-8 and CP1252 strings meet the UTF-16 of the W functions.

#include <string>
#include <string_view>

#include "core/encoding/utf.h"

namespace quillon::platform {

inline std::wstring Widen(std::string_view utf8) {
    const std::u16string u16 = encoding::Utf8ToUtf16(utf8);
    return {u16.begin(), u16.end()};
}

inline std::string Narrow(std::wstring_view wide) {
    return encoding::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// The portable core spells Windows paths in UTF-16 as std::u16string; the W functions take the same units as wchar_t.
inline std::wstring ToWide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

inline std::u16string ToU16(std::wstring_view text) {
    return {text.begin(), text.end()};
}

inline std::wstring WidenAnsi(std::string_view cp1252) {
    const std::u16string u16 = encoding::Cp1252ToUtf16(cp1252);
    return {u16.begin(), u16.end()};
}

inline std::string NarrowAnsi(std::wstring_view wide) {
    return encoding::Utf16ToCp1252(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

}  // namespace quillon::platform
