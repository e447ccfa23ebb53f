#pragma once
// Accented letters between the editor (code page 1252) and the console (code page 850): the fourteen letters that
// typing replaces, and the removal of accents from a whole text.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::encoding {

struct AccentReplacement {
    unsigned char ansi;  // as typed, code page 1252
    unsigned char oem;   // written instead, code page 850
};

// The letters typed in French text that a console would show wrongly; other accented letters (ë, ï, ô, ü, ...)
// are left alone. Also used by the wizards that take console text.
inline constexpr std::array<AccentReplacement, 14> kAnsiAccentToOem = {{
    {0xE9, 0x82},  // é
    {0xE8, 0x8A},  // è
    {0xE0, 0x85},  // à
    {0xEA, 0x88},  // ê
    {0xEE, 0x8C},  // î
    {0xF9, 0x97},  // ù
    {0xFB, 0x96},  // û
    {0xE2, 0x83},  // â
    {0xE7, 0x87},  // ç
    {0xC9, 0x90},  // É
    {0xC8, 0xD4},  // È
    {0xC0, 0xB7},  // À
    {0xD9, 0xEB},  // Ù
    {0xCA, 0xD2},  // Ê
}};

// The code page 850 byte that replaces a typed byte, or nothing for a byte outside the table.
std::optional<unsigned char> AnsiAccentToOem(unsigned char typed);

struct AccentRemovalStep {
    unsigned char accented;
    char plain;
};

// Applied in this order, each to the whole text: the Windows forms, then the console forms. The Windows ç, É and Ù
// are not there, and the console steps also hit Windows signs of the same byte (the ellipsis 0x85 becomes "a").
inline constexpr std::array<AccentRemovalStep, 27> kAccentRemovalSteps = {{
    {0xE9, 'e'}, {0xEA, 'e'}, {0xE8, 'e'}, {0xEB, 'e'}, {0xE0, 'a'}, {0xEE, 'i'}, {0xF4, 'o'},
    {0xF9, 'u'}, {0xFB, 'u'}, {0xE2, 'a'}, {0xC8, 'E'}, {0xC0, 'A'}, {0xCA, 'E'},  // code page 1252
    {0x82, 'e'}, {0x88, 'e'}, {0x8A, 'e'}, {0x85, 'a'}, {0x8C, 'i'}, {0x93, 'o'}, {0x97, 'u'},
    {0x96, 'u'}, {0x83, 'a'}, {0xD4, 'E'}, {0xB7, 'A'}, {0xD2, 'E'}, {0x87, 'c'}, {0x90, 'E'},  // code page 850
}};

// What the steps make of each byte; one pass over a text gives what the steps give one after the other.
unsigned char RemoveAccent(unsigned char byte);
std::string RemoveAccents(std::string_view text);

}  // namespace quillon::encoding
