#pragma once
// What the batch lexer hands to painting, printing and export: byte ranges of a line and their kind. Nothing here
// knows about windows, fonts or colours.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon::syntax {

enum class TokenKind : std::uint8_t {
    Text,
    Comment,      // rem and :: lines
    Keyword,      // internal commands and the words of if and for
    Variable,     // %name%, %1, %*, %~dp0, %%i, !name!
    Label,        // :name lines and the target of goto and call :name
    Redirection,  // > >> < 2> 2>&1
    Operator,     // | || & && ( ) ==
    Number,
    String,   // "double-quoted", variables inside it excluded
    Symbol,   // @ in front of a command
    Escaped,  // ^x, %% and a ^ that continues the command on the next line
};

inline constexpr std::size_t kTokenKindCount = 11;

// A stable lower-case name per kind, fit for an identifier in exported HTML or for messages.
std::string_view TokenKindName(TokenKind kind);

struct Token {
    std::uint32_t start = 0;
    std::uint32_t length = 0;
    TokenKind kind = TokenKind::Text;

    friend bool operator==(const Token&, const Token&) = default;
};

}  // namespace quillon::syntax
