#pragma once
// The replacement of accented letters while typing: a letter typed in the editor becomes the byte the console shows
// as that letter, except on remark lines, which the console never prints.

#include <string_view>

namespace quillon::codegen {

// The byte to insert for `typed` on `caretLine` (the line as it reads before the key). Unchanged when `enabled` is
// off, on a "rem" or "::" remark line ("@rem" included), and for bytes outside the typing accent table.
char AutoReplacedKey(std::string_view caretLine, char typed, bool enabled);

}  // namespace quillon::codegen
