#pragma once
// What the analysis, the runs and the keyword toggles ask of one CP1252 line.

#include <string>
#include <string_view>

namespace quillon::text {

// Spaces and control characters (bytes up to 32) removed at both ends.
std::string_view TrimBlanks(std::string_view line);

// Every CP1252 letter in lower case, accented capitals included; other bytes as they are.
std::string LowerCaseCp1252(std::string_view line);

}  // namespace quillon::text
