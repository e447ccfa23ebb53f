#pragma once
// The settings of the main window's frame: the editor's font, the toolbars shown and their tips, and the version
// written at every first show.

#include <string_view>

#include "settings/core/setting.h"

namespace quillon::app {

inline constexpr settings::TextSetting kFontNameSetting{"FontName", "Courier New"};
inline constexpr settings::NumberSetting kFontSizeSetting{"FontSize", 10};
inline constexpr settings::FlagSetting kShowHintsSetting{"ShowHints", true};
inline constexpr settings::FlagSetting kStandardToolbarSetting{"TBStandard", true};
inline constexpr settings::FlagSetting kEditionToolbarSetting{"TBEdition", true};
inline constexpr settings::FlagSetting kSearchToolbarSetting{"TBCherche", true};
inline constexpr settings::FlagSetting kToolsToolbarSetting{"TBOutils", true};
inline constexpr settings::FlagSetting kAssistantsToolbarSetting{"TBAssistants", true};

// Shown once when the registry refuses a setting; the program goes on with what it has.
inline constexpr std::string_view kSettingsNotSavedMessage =
    "Les paramètres de Quillon ne peuvent pas être enregistrés dans le registre. Les réglages modifiés ne seront "
    "pas conservés.";

// Written to the product key at every first show, never read.
inline constexpr std::string_view kProductVersionValue = "Version";
inline constexpr std::string_view kProductVersion = "6100";

}  // namespace quillon::app
