#pragma once
// The setting of the character conversions.

#include "settings/core/setting.h"

namespace quillon::codegen {

// Accented letters replaced by their console bytes while typing: the checked state of its command, kept across runs.
inline constexpr settings::FlagSetting kAutoReplaceSetting{"AutoReplace", true};

}  // namespace quillon::codegen
