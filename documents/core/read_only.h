#pragma once
// Whether a file counts as read-only for saving, from its attribute word (GetFileAttributes): only read-only alone
// or with hidden and/or archive does. Any other bit (system, not indexed, ...) makes the file count as writable, and a
// missing file (the invalid attribute word, every bit set) too.

#include <cstdint>

namespace quillon::documents {

inline constexpr std::uint32_t kReadOnlyAttribute = 0x01;
inline constexpr std::uint32_t kHiddenAttribute = 0x02;
inline constexpr std::uint32_t kArchiveAttribute = 0x20;

constexpr bool CheckReadOnly(std::uint32_t attributes) {
    return (attributes & kReadOnlyAttribute) != 0 &&
           (attributes & ~(kReadOnlyAttribute | kHiddenAttribute | kArchiveAttribute)) == 0;
}

}  // namespace quillon::documents
