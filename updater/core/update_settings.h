#pragma once
// The updater's settings file (sections [Update] and [Messages]) read in the order and with the checks the program
// depends on: a check that fails stops the updater with its message, which silent mode keeps quiet unless the
// message says otherwise.

#include <cstdint>
#include <string>
#include <variant>

#include "updater/core/macros.h"
#include "updater/core/profile_file.h"

namespace quillon::updater {

// The [Messages] texts; every one but updateExists already expanded, in the form its use asks for.
struct UpdateMessages {
    std::string abort;           // plain
    std::string title;           // plain
    std::string header;          // markup
    std::string search;          // markup
    std::string cancelButton;    // plain
    std::string notAvailable;    // markup
    std::string updateExists;    // as read: expanded once the manifest gives %%v, %%d and %%n
    std::string download;        // markup
    std::string noDownload;      // markup
    std::string closeButton;     // plain
    std::string nextButton;      // plain
    std::string downloadButton;  // plain
    std::string noUpdateFound;   // markup
    std::string error;           // markup
    std::string startUpdate;     // markup
};

struct UpdateSettings {
    std::string appName;
    std::string url;  // the manifest's address, unchanged
    std::int32_t versionId = 0;
    std::int32_t showAbortMessage = 1;
    UpdateMessages messages;
    bool maskWindowIcon = false;
    bool maskEarthIcon = false;
    bool silent = false;
    bool local = false;
    std::int32_t delayMilliseconds = 2000;
    std::string localPath;  // local mode: blanks around it removed
    std::string localMessage;
    bool showIntroduction = true;  // ShowInfoTxt is anything but "0"; silent mode skips the page anyway
    std::string folder;            // the updater's folder with its final backslash, the value of %%c
};

// The updater ends, after showing `text` in an error box when `shown` (silent mode keeps most of them quiet).
struct SettingsStop {
    std::string text;
    bool shown = true;
};

using SettingsOutcome = std::variant<UpdateSettings, SettingsStop>;

// Reads the file as the updater does at its start; `folder` is the updater's folder with its final backslash.
SettingsOutcome ReadUpdateSettings(const ProfileFile& file, const std::string& folder);

MacroValues MacroValuesOf(const UpdateSettings& settings);

// The first line of an error, an empty line, and the advice to pass the box on to the software's author.
std::string StopMessage(std::string_view firstLine);

inline constexpr std::string_view kLocalPathEmpty =
    "Impossible de continuer : adresse du fichier local de mise à jour vide.";
inline constexpr std::string_view kUrlEmpty = "Impossible de continuer. Champ \"[Update].URL\" vide.";
inline constexpr std::string_view kVersionIdEmpty = "Impossible de continuer. Champ \"[Update].VersionID\" vide.";
inline constexpr std::string_view kLocalFileMissing =
    "Impossible de continuer : fichier local de mise à jour introuvable";

}  // namespace quillon::updater
