/*
 * Checks the typed text in stages, each with its own answer: length, permitted characters,
 * conversion to a number, then sign. The order decides which message the user sees when several
 * checks would fail.
 */
#include "codegen/core/goto_line.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace quillon::codegen {
namespace {

// Just enough for 2147483647, the largest decimal number accepted.
constexpr std::size_t kMaxCharacters = 10;

std::size_t CharacterCount(std::string_view utf8) {
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "é", two bytes long, counts
    // as one character.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A whole number as the environment's conversion reads it: decimal up to 2147483647, or "$" and up to 32 bits of
// hexadecimal, which wrap to negative numbers above 7FFFFFFF.
std::optional<std::int32_t> ToInteger(std::string_view text) {
    const bool hexadecimal = text.starts_with('$');
    if (hexadecimal)
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit))
        return std::nullopt;
    std::uint64_t value = 0;
    const std::uint64_t limit = hexadecimal ? 0xFFFFFFFFu : 0x7FFFFFFFu;
    for (const char c : text) {
        value = value * (hexadecimal ? 16u : 10u) + static_cast<std::uint64_t>(c - '0');
        // Testing after each digit keeps the 64-bit value from overflowing, however long the text.
        if (value > limit)
            return std::nullopt;
    }
    // "$80000000" passes the hexadecimal limit and becomes -2147483648 here, which the caller
    // answers with kNegative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace

GotoLineAnswer AcceptGotoLineText(std::string_view typed) {
    const std::string text(typed);
    if (CharacterCount(typed) > kMaxCharacters)
        return {GotoLineAnswer::Kind::kTooLong, 0, "Le numéro de ligne ne peut contenir plus de 10 caractères !"};
    if (!std::all_of(typed.begin(), typed.end(), [](char c) { return IsDigit(c) || c == '$' || c == '%'; })) {
        return {
            GotoLineAnswer::Kind::kRefused, 0,
            "Vous devez entrer le numéro de la ligne que vous souhaitez atteindre. \"" + text + "\" ne convient pas."};
    }
    // Empty text passes the character check and is turned down here, as are "%5" and "12$".
    const std::optional<std::int32_t> number = ToInteger(typed);
    if (!number)
        return {GotoLineAnswer::Kind::kNotANumber, 0, "'" + text + "' n'est pas une valeur entière correcte"};
    if (*number < 0)
        return {GotoLineAnswer::Kind::kNegative, 0, {}};
    return {GotoLineAnswer::Kind::kGo, *number, {}};
}

}  // namespace quillon::codegen
