#pragma once
// Conversions at the boundaries: UTF-8 source literals, CP1252 documents, UTF-16 for the Win32 W functions.

#include <string>
#include <string_view>

namespace quillon::encoding {

// Invalid UTF-8 sequences become U+FFFD; lone surrogates in UTF-16 become U+FFFD in UTF-8.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

std::u16string Cp1252ToUtf16(std::string_view cp1252);
// Characters outside code page 1252 become their best fit, or '?'.
std::string Utf16ToCp1252(std::u16string_view utf16);

std::string Cp1252ToUtf8(std::string_view cp1252);
std::string Utf8ToCp1252(std::string_view utf8);

// A UTF-8 literal of the source as the code page 850 bytes a console shows ("é" -> 0x82).
std::string Utf8ToCp850(std::string_view utf8);

}  // namespace quillon::encoding
