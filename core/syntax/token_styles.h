#pragma once
// How each kind of token looks, as plain data shared by the editor, printing and the HTML and RTF exports.

#include <array>
#include <cstdint>

#include "core/syntax/token.h"

namespace quillon::syntax {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    // The 0x00BBGGRR layout of a Windows COLORREF.
    constexpr std::uint32_t ToColorRef() const {
        return static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
               static_cast<std::uint32_t>(blue) << 16;
    }

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct TokenStyle {
    Rgb foreground;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TokenStyle&, const TokenStyle&) = default;
};

// Indexed by TokenKind.
using TokenStyleTable = std::array<TokenStyle, kTokenKindCount>;

// Comments green, variables red, keywords bold; labels, redirections and operators each in their own colour.
const TokenStyleTable& DefaultBatchStyles();

inline const TokenStyle& StyleOf(const TokenStyleTable& table, TokenKind kind) {
    return table[static_cast<std::size_t>(kind)];
}

}  // namespace quillon::syntax
