#pragma once
// Where lines start in a byte text. Every CR, LF or CR LF pair is one line boundary; a CR directly followed by an
// LF is a single boundary, so the line after it starts behind the LF.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/text/lines.h"

namespace quillon::document {

constexpr bool IsBreakByte(char c) {
    return c == '\r' || c == '\n';
}

// Calls onLineStart(base + i + 1) for every boundary that ends at byte i of `bytes`. `following` is the byte after
// `bytes` in the text ('\0' when the text ends there): it decides whether a final CR pairs with an LF.
template <typename OnLineStart>
void ForEachLineStart(std::string_view bytes, char following, std::size_t base, OnLineStart&& onLineStart) {
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    auto visit = [&](std::size_t i) {
        const char c = data[i];
        if (c == '\n') {
            onLineStart(base + i + 1);
        } else if (c == '\r') {
            const char next = i + 1 < size ? data[i + 1] : following;
            if (next != '\n')
                onLineStart(base + i + 1);
        }
    };
    // Eight bytes at a time: a word without CR or LF (the common case) costs a few arithmetic operations.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    constexpr std::uint64_t kCr = 0x0D0D0D0D0D0D0D0Dull;
    constexpr std::uint64_t kLf = 0x0A0A0A0A0A0A0A0Aull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        const std::uint64_t crs = word ^ kCr;
        const std::uint64_t lfs = word ^ kLf;
        const std::uint64_t found = ((crs - kOnes) & ~crs) | ((lfs - kOnes) & ~lfs);
        if ((found & kHighBits) == 0)
            continue;
        for (std::size_t j = i; j < i + 8; ++j)
            visit(j);
    }
    for (; i < size; ++i)
        visit(i);
}

// The kind of the boundary that ends right before `start`, a line start that ForEachLineStart found in `bytes`
// (or the end of a text that ends with a break).
inline text::LineBreak BreakBefore(std::string_view bytes, std::size_t start) {
    if (bytes[start - 1] == '\r')
        return text::LineBreak::Cr;
    return start >= 2 && bytes[start - 2] == '\r' ? text::LineBreak::CrLf : text::LineBreak::Lf;
}

// Length of the boundary that ends the text (0, 1 or 2): a file's final break ends its last line and does not
// start another.
std::size_t FinalBreakLength(std::string_view bytes);

}  // namespace quillon::document
