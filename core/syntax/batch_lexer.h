#pragma once
// The batch lexer: one line of code page 1252 bytes in, tokens covering the whole line out, without any window.
// The little that carries from one line to the next (a ^ continuing the command, blocks left open by "(") lives
// in LineState, one byte the document can keep per line; a line needs lexing again when the state before it
// changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/syntax/token.h"

namespace quillon::syntax {

// How a line goes on into the next one through a ^ at its very end.
enum class Continuation : std::uint8_t {
    None,
    Command,  // the next line carries on the command and its arguments
    Text,     // the next line carries on the free text of echo, set, title or prompt
    Comment,  // the next line carries on a rem comment
};

struct LineState {
    static constexpr std::uint8_t kMaxOpenBlocks = 63;

    Continuation continuation = Continuation::None;
    std::uint8_t openBlocks = 0;  // "(" not yet closed; stops counting at kMaxOpenBlocks

    constexpr std::uint8_t Pack() const {
        return static_cast<std::uint8_t>(openBlocks << 2 | static_cast<std::uint8_t>(continuation));
    }
    static constexpr LineState Unpack(std::uint8_t packed) {
        return {static_cast<Continuation>(packed & 3), static_cast<std::uint8_t>(packed >> 2)};
    }

    friend bool operator==(const LineState&, const LineState&) = default;
};

// Replaces the content of tokens with the tokens of line, in order, without gaps, adjacent text merged; reuse
// one vector across lines and no allocation happens once it has grown. Returns the state at the next line's start.
//
// The rules, chosen to be predictable:
// - A line whose first non-blank is "::" is a comment, ":" any other label line is a label.
// - "rem" as the first word of a command (after blanks, "@", "(", "&", "|", "do" or "else") comments out the
//   rest of the line.
// - Keywords are whole words anywhere outside strings, variables and the free text of echo, set, title and
//   prompt; that text runs to the next "&" or "|", or to the ")" closing an open block.
// - Variables are found everywhere except in comments, strings included; a name stops at the first blank unless
//   a ":" (substring or replacement) came first.
// - The word after goto, and a ":name" after call, is a label.
LineState LexBatchLine(std::string_view line, LineState atStart, std::vector<Token>& tokens);

}  // namespace quillon::syntax
