#pragma once
// Comparing and printing the error finder's findings in tests; messages print as UTF-8 for reading.

#include <ostream>
#include <string>
#include <vector>

#include "analysis/core/error_finder.h"
#include "core/encoding/utf.h"

namespace quillon::analysis {

inline bool operator==(const TSyntaxeError& a, const TSyntaxeError& b) {
    return a.MessageText == b.MessageText && a.Severity == b.Severity && a.LineIndex == b.LineIndex;
}

inline void PrintTo(const TSyntaxeError& finding, std::ostream* out) {
    *out << "{" << encoding::Cp1252ToUtf8(finding.MessageText) << ", severity " << int{finding.Severity}
         << ", line index " << finding.LineIndex << "}";
}

inline std::string DescribeLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "  [" + encoding::Cp1252ToUtf8(line) + "]\n";
    return text;
}

}  // namespace quillon::analysis
