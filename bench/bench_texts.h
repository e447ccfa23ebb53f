#pragma once
// Large batch-like texts for benchmarks: deterministic, so runs compare.

#include <cstddef>
#include <string>

namespace quillon::bench {

// `lineCount` lines of batch commands, each followed by CR LF; line lengths spread evenly around
// `averageLineLength` bytes (break not counted), so an even number of lines holds
// lineCount * (averageLineLength + 2) bytes.
std::string MakeBatchText(std::size_t lineCount, std::size_t averageLineLength);

}  // namespace quillon::bench
