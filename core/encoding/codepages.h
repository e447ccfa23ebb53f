#pragma once
// Windows code page 1252 (ANSI, the editor's text) and code page 850 (OEM, what a French console shows).
// The tables are exact and independent of the machine's locale.

#include <string>
#include <string_view>

namespace quillon::encoding {

// The UTF-16 unit a byte stands for. Bytes that code page 1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the C1 control of the same value, as Windows does.
char16_t Cp1252ToUnicode(unsigned char byte);
char16_t Cp850ToUnicode(unsigned char byte);

// The byte for a UTF-16 unit, or '?' when the code page has no such character and no best fit for it.
unsigned char UnicodeToCp1252(char16_t unit);
unsigned char UnicodeToCp850(char16_t unit);

// What CharToOemA and OemToCharA give on a French system, best fit included ("é" 0xE9 becomes 0x82 and back).
unsigned char Cp1252ToCp850(unsigned char ansi);
unsigned char Cp850ToCp1252(unsigned char oem);
std::string Cp1252ToCp850(std::string_view ansi);
std::string Cp850ToCp1252(std::string_view oem);

}  // namespace quillon::encoding
