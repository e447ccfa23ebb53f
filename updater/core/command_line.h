#pragma once
// What the updater's first command-line argument asks for, and the message when its settings file is missing.

#include <string>
#include <string_view>

namespace quillon::updater {

struct StartRequest {
    bool showInfo = false;        // "/info", exactly
    std::u16string settingsName;  // appended to the updater's folder
};

// Only the first argument counts; any other switch is ignored.
StartRequest ReadFirstArgument(std::u16string_view firstArgument);

// The message when the settings file is missing; `shownName` is "Update.ini" for the default file (as the
// message has always spelt it), the argument otherwise. `folder` ends with its backslash.
std::string MissingSettingsMessage(std::string_view folder, std::string_view shownName);

inline constexpr std::u16string_view kDefaultSettingsName = u"update.ini";
inline constexpr std::string_view kDefaultSettingsShownName = "Update.ini";

}  // namespace quillon::updater
