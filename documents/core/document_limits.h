#pragma once
// The largest file opened as a document. The editor holds the text twice while it loads it, and a batch file of
// this size is data rather than a script: above it, Open refuses the file and keeps the current document.

#include <cstdint>

namespace quillon::documents {

inline constexpr std::uint64_t kLargestDocumentBytes = std::uint64_t{256} << 20;

}  // namespace quillon::documents
