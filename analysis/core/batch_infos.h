#pragma once
// The facts the batch information window shows that do not need a window: the size on disk, the attribute
// mentions and the count of characters without line breaks.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::analysis {

// "<B / 1024> Ko" below 1024 Ko, "<B / 1048576> Mo" from there on, with two decimals (rounded half up) and the
// user's decimal separator: 1023 bytes give "1,00 Ko", 1048575 give "1024,00 Ko", 1048576 give "1,00 Mo".
std::string FormatFileSize(std::uint64_t bytes, std::string_view decimalSeparator);

// "Attributs : " and the mentions of the whole attribute value: read-only for 1, 3, 33, 35; archive for 32 to
// 35; hidden for 2, 3, 34, 35; "[Aucun]" when none applies, as for a value with any other bit set. UTF-8.
std::string AttributesText(std::uint32_t attributes);

// The characters of the editor's lines, line breaks not counted.
std::int64_t CharacterCount(std::int64_t textLengthWithLineBreaks, std::int64_t lineCount);

}  // namespace quillon::analysis
