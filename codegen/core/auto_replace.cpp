/*
 * Swaps a typed accented letter for its console byte, unless the switch is off or the line is a
 * remark.
 */
#include "codegen/core/auto_replace.h"

#include <string>

#include "core/encoding/accents.h"
#include "core/text/line_text.h"

namespace quillon::codegen {
namespace {

bool IsRemarkLine(std::string_view caretLine) {
    // Four bytes are enough: "@rem x" becomes " rem" and matches, while "remark" gives "rema" and
    // does not.
    std::string start(text::TrimBlanks(caretLine).substr(0, 4));
    if (!start.empty() && start[0] == '@')
        start[0] = ' ';
    if (text::TrimBlanks(text::LowerCaseCp1252(start)) == "rem")
        return true;
    return start.starts_with("::");
}

}  // namespace

char AutoReplacedKey(std::string_view caretLine, char typed, bool enabled) {
    if (!enabled || IsRemarkLine(caretLine))
        return typed;
    const auto oem = encoding::AnsiAccentToOem(static_cast<unsigned char>(typed));
    return oem ? static_cast<char>(*oem) : typed;
}

}  // namespace quillon::codegen
