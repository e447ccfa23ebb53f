#pragma once
// The line-range test: the two bound boxes as numbers, and the wrapper "temp.bat" holding those lines.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/core/selection_wrapper.h"

namespace quillon::run {

// A bound box as an integer, or the French conversion error to show (UTF-8).
struct IntegerConversion {
    std::optional<int> value;
    std::string error;
};

// Decimal digits with an optional sign, after optional leading blanks, within the range of a 32-bit integer;
// anything else gives "'<text>' n'est pas une valeur entière correcte".
IntegerConversion ToInteger(std::string_view textUtf8);

// 1-based editor line numbers, first <= last.
struct LineRange {
    int first = 1;
    int last = 1;
    // The end was smaller than the start: the window swaps the texts of its two boxes.
    bool swapped = false;
};

struct LineRangeConversion {
    std::optional<LineRange> range;
    std::string error;  // the error of the first box that is not an integer
};

LineRangeConversion ToLineRange(std::string_view startTextUtf8, std::string_view endTextUtf8);

// Lines outside the document become empty lines; beyond this many on either side they are left out, since they
// run nothing and a mistyped bound must not make a wrapper of gigabytes.
inline constexpr std::size_t kMaxEmptyLinesOutsideDocument = 1000;

// "@echo off" when echo is disabled, "cls", then the editor's lines first to last, each ended by CR LF.
std::string LineRangeWrapperBytes(const std::vector<std::string>& lines, LineRange range, LocalEcho echo);

}  // namespace quillon::run
