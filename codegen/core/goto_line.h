#pragma once
// What the go-to-line box does with the text the user confirms: the line to go to, or the message that says why
// not, and what the box holds afterwards.

#include <string>
#include <string_view>

namespace quillon::codegen {

struct GotoLineAnswer {
    enum class Kind {
        kGo,          // `line` (0 or more; the editor clamps it), the box emptied
        kTooLong,     // warning `message`, the box keeps the typed text
        kRefused,     // error `message`, the box keeps its previous text
        kNotANumber,  // error `message`, the box keeps its previous text
        kNegative,    // a "$" number past 7FFFFFFF: nothing moves, the box keeps the typed text
    };
    Kind kind = Kind::kGo;
    int line = 0;
    std::string message;  // UTF-8
};

// `typed` is UTF-8. Digits, "$" and "%" pass the first check; the number is then read as a signed 32-bit value,
// decimal, or hexadecimal after a leading "$".
GotoLineAnswer AcceptGotoLineText(std::string_view typed);

}  // namespace quillon::codegen
