#pragma once
// The settings the wizards own.

#include "settings/core/setting.h"

namespace quillon::wizards {

// The notice that CHOICE is missing from NT systems is shown before the keyboard input wizard; created when missing.
inline constexpr settings::FlagSetting kDispCwSetting{"DispCw", true};

}  // namespace quillon::wizards
