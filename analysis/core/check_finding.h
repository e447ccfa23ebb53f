#pragma once
// One finding of the script checker: the rule that made it, its line and the message the list shows.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quillon::analysis {

enum class CheckRule : std::uint8_t {
    BlockVariable,     // %name% read in the block that sets it, without delayed expansion
    BangWithoutDelay,  // !name! read while delayed expansion is off
    Parenthesis,       // a "(" never closed or a ")" never opened
    SetBlanks,         // set name = value
    IfEmptyOperand,    // if %x%==text, unquoted
    ExitWithoutB,      // exit that closes the caller's console
    VanishingBang,     // a "!" of an echoed text eaten by delayed expansion
    CodePage,          // echoed characters that the OEM console shows differently
};
inline constexpr int kCheckRuleCount = 8;

struct CheckFinding {
    CheckRule rule{};
    std::int32_t lineIndex = 0;  // 0-based editor line
    std::string message;         // CP1252
};

using CheckLines = std::span<const std::string>;

}  // namespace quillon::analysis
