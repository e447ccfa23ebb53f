#pragma once
// The XML toolkit's messages are Russian in the Windows Cyrillic code page; the source keeps them readable in
// UTF-8 and converts them when they are raised.

#include <string>
#include <string_view>

namespace quillon::sharedlib {

// ASCII and the Russian alphabet (with Ё and ё); anything else becomes "?".
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace quillon::sharedlib
