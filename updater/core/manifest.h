#pragma once
// The server's manifest (AU-Content.ini) weighed against the installed version: whether a newer version exists,
// the result text the window shows, and whether its download address may be opened.

#include <cstddef>
#include <string>
#include <string_view>

#include "updater/core/profile_file.h"
#include "updater/core/update_settings.h"

namespace quillon::updater {

// A manifest is a small INI file; anything larger, or with NUL bytes, is some other answer of the server.
inline constexpr std::size_t kManifestSizeLimit = 64 * 1024;
bool LooksLikeManifest(std::string_view bytes);

// Only http and https addresses are handed to the shell: anything else could start a program or open a file.
bool IsWebAddress(std::string_view address);

enum class ManifestVerdict {
    Failed,    // no valid VersionID: the check failed
    NoUpdate,  // not newer than the installed version; `text` is the no-update text
    Stop,      // newer but unusable: the updater ends after `text` (an error box) unless silent
    NewerVersion,
};

struct ManifestResult {
    ManifestVerdict verdict = ManifestVerdict::Failed;
    std::string text;             // markup for the page, or the stop message
    std::string downloadAddress;  // [UpdateData] URL as read
    bool showDownloadButton = false;
};

ManifestResult ReadManifest(const ProfileFile& manifest, const UpdateSettings& settings);

// Appended instead of the download text when the manifest's address is not a web address.
inline constexpr std::string_view kNotWebAddress =
    "<i>Attention : l'adresse de téléchargement fournie pour cette nouvelle version n'est pas une adresse Internet "
    "(http ou https) ; elle n'a pas été ouverte. Veuillez vous renseigner sur le site de l'éditeur du logiciel.</i>";

inline constexpr std::string_view kManifestVersionZero =
    "Impossible de continuer. Champ \"[UpdateData].VersionID\" vide : aucun identificateur de version fourni sur "
    "internet !";
inline constexpr std::string_view kManifestUrlEmpty =
    "Impossible de continuer. Champ \"[UpdateData].URL\" vide : aucune adresse de mise à jour fournie sur internet !";

}  // namespace quillon::updater
