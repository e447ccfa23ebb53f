#pragma once
// The error finder's scan written the plain way, every check rescanning every line: slow (the work grows with
// the square of the line count) but easy to check by eye. Tests and benchmarks hold FindErrors to the same
// findings, in the same order.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/core/error_finder.h"

namespace quillon::analysis::reference {

// The two checks, each a scan of every line; a target of ":eof" or "eof" is declared.
bool IsLabelUsed(std::span<const std::string> lines, std::string_view name, std::int32_t lineIndex);
bool IsLabelDeclared(std::span<const std::string> lines, std::string_view target, std::int32_t lineIndex);

ErrorFinderResult FindErrorsByRescanning(std::span<const std::string> lines, std::string_view fileName);

}  // namespace quillon::analysis::reference
