#pragma once
// The settings of the documents: the print options and the previous-version rule, created with their defaults at
// the first show of the main window.

#include <array>

#include "settings/core/setting.h"

namespace quillon::documents {

inline constexpr settings::FlagSetting kPrintHeaderSetting{"printPrintHeader", true};
inline constexpr settings::FlagSetting kPreserveOldVersionSetting{"preserveOldVer", false};
inline constexpr settings::FlagSetting kPrintKeepSyntaxSetting{"printKeepSyntax", true};
inline constexpr settings::FlagSetting kPrintLineNumbersSetting{"printPrintLineNumbers", true};
inline constexpr settings::FlagSetting kPrintUseColorsSetting{"printUseColors", true};
inline constexpr settings::FlagSetting kPrintWrapTextSetting{"printWrapText", true};

// In the order the first show creates them.
inline constexpr std::array kFirstShowSettings{kPrintHeaderSetting,     kPreserveOldVersionSetting,
                                               kPrintKeepSyntaxSetting, kPrintLineNumbersSetting,
                                               kPrintUseColorsSetting,  kPrintWrapTextSetting};

}  // namespace quillon::documents
