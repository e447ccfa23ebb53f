#pragma once
// Finding the next or previous byte equal to one of two values, several bytes at a time. A search ignoring case
// looks for a letter in both its cases this way.

#include <cstddef>
#include <string_view>

namespace quillon::search {

inline constexpr std::size_t kNoByte = std::string_view::npos;

// The first position in [from, text.size()) holding a or b, or kNoByte.
std::size_t ScanForward(std::string_view text, std::size_t from, unsigned char a, unsigned char b);

// The last position in [0, end) holding a or b, or kNoByte.
std::size_t ScanBackward(std::string_view text, std::size_t end, unsigned char a, unsigned char b);

}  // namespace quillon::search
