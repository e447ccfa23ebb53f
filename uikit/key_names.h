#pragma once
// Shortcut texts on this machine: our French names, and the keyboard layout's names for the other keys.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/ui/shortcut.h"

namespace quillon::uikit {

// The layout's name of a key (UTF-8), empty when it has none.
std::string SystemKeyName(std::uint8_t virtualKey);

std::string ShortCutText(ui::ShortCut shortCut);
ui::ShortCut ParseShortCutText(std::string_view text);

}  // namespace quillon::uikit
