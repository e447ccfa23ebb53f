#pragma once
// Reading one text of a file's version resource through the system's version functions.

#include <cstdint>
#include <optional>
#include <string>

namespace quillon::sharedlib {

// The text stored under the TInfo key `info` for the resource's first translation; nothing when the file has no
// resource, it cannot be read, the key is absent or its text is empty.
std::optional<std::string> ReadVersionText(const char* fileName, std::uint8_t info);

}  // namespace quillon::sharedlib
