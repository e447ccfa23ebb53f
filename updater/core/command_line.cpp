/*
 * Reads the updater's first argument into a start request and words the error for settings that
 * cannot be found.
 */
#include "updater/core/command_line.h"

namespace quillon::updater {

StartRequest ReadFirstArgument(std::u16string_view firstArgument) {
    StartRequest request;
    request.settingsName = kDefaultSettingsName;
    // The match is case-sensitive: "/INFO" counts as an unknown switch and keeps the default name,
    // while "my.ini" replaces it.
    if (firstArgument == u"/info")
        request.showInfo = true;
    else if (!firstArgument.empty() && firstArgument.front() != u'/')
        request.settingsName = firstArgument;
    return request;
}

std::string MissingSettingsMessage(std::string_view folder, std::string_view shownName) {
    return "Impossible de trouver \"" + std::string(folder) + std::string(shownName) +
           "\". Le programme de mise à jour ne peut pas continuer.";
}

}  // namespace quillon::updater
