#pragma once
// The nine pieces of the border creator's grid and the console byte (code page 850) each inserts in either style.

#include <array>
#include <string_view>

namespace quillon::wizards {

enum class BorderStyle { kDouble, kSingle };

struct BorderPiece {
    std::string_view picture;  // the name of its picture, by compass point; empty for the centre
    char doubleByte;
    char singleByte;
};

// Row by row, top left first, as the grid shows them.
inline constexpr std::array<BorderPiece, 9> kBorderPieces = {{
    {"NW", '\xC9', '\xDA'},
    {"N", '\xCD', '\xC4'},
    {"NE", '\xBB', '\xBF'},
    {"W", '\xBA', '\xB3'},
    {"", ' ', ' '},
    {"E", '\xBA', '\xB3'},
    {"SW", '\xC8', '\xC0'},
    {"S", '\xCD', '\xC4'},
    {"SE", '\xBC', '\xD9'},
}};

inline char BorderPieceByte(const BorderPiece& piece, BorderStyle style) {
    return style == BorderStyle::kDouble ? piece.doubleByte : piece.singleByte;
}

}  // namespace quillon::wizards
