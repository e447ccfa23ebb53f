#pragma once
// The settings the code generation commands own.

#include "settings/core/setting.h"

namespace quillon::codegen {

// The jump toggle's label chooser lists the labels sorted by name.
inline constexpr settings::FlagSetting kSortLabelsSetting{"SortLabels", false};

}  // namespace quillon::codegen
