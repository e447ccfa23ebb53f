#pragma once
// Letters and case of code page 1252, as a French user sees them: "é" and "É" are the same letter ignoring case,
// and an accented letter is part of a word. Lookup tables, because searching and lexing ask for every byte.

#include <array>

namespace quillon::encoding {

namespace detail {

constexpr bool ComputeIsLetter(unsigned c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    switch (c) {
        case 0x83:  // f with hook
        case 0x8A:  // S caron
        case 0x8C:  // OE
        case 0x8E:  // Z caron
        case 0x9A:  // s caron
        case 0x9C:  // oe
        case 0x9E:  // z caron
        case 0x9F:  // Y diaeresis
        case 0xAA:  // feminine ordinal
        case 0xB5:  // micro
        case 0xBA:  // masculine ordinal
            return true;
        default:
            break;
    }
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

constexpr unsigned ComputeToLower(unsigned c) {
    if (c >= 'A' && c <= 'Z')
        return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    switch (c) {
        case 0x8A:
        case 0x8C:
        case 0x8E:
            return c + 0x10;
        case 0x9F:
            return 0xFF;
        default:
            return c;
    }
}

template <typename Compute>
constexpr std::array<unsigned char, 256> MakeTable(Compute compute) {
    std::array<unsigned char, 256> table{};
    for (unsigned c = 0; c < 256; ++c)
        table[c] = static_cast<unsigned char>(compute(c));
    return table;
}

inline constexpr auto kLower = MakeTable(ComputeToLower);
inline constexpr auto kIsLetter = MakeTable(ComputeIsLetter);
inline constexpr auto kIsWordChar =
    MakeTable([](unsigned c) { return ComputeIsLetter(c) || (c >= '0' && c <= '9') || c == '_'; });

}  // namespace detail

// The lower-case form; bytes without one (digits, punctuation, "ß", "µ") are returned unchanged.
constexpr unsigned char Cp1252ToLower(unsigned char c) {
    return detail::kLower[c];
}

constexpr bool IsCp1252Letter(unsigned char c) {
    return detail::kIsLetter[c] != 0;
}

// What a whole-word search and the lexer treat as part of a word: letters, digits and the underscore.
constexpr bool IsCp1252WordChar(unsigned char c) {
    return detail::kIsWordChar[c] != 0;
}

}  // namespace quillon::encoding
