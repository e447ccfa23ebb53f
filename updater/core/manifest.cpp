/*
 * Decides what a downloaded manifest means for the installed version. ReadManifest compares the
 * version numbers first, then checks the address, and only for a usable newer version builds the
 * page text through the macros. The download button depends on IsWebAddress.
 */
#include "updater/core/manifest.h"

#include <algorithm>

#include "updater/core/macros.h"

namespace quillon::updater {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The slice is as long as the prefix, so removing the prefix leaves nothing exactly when the
    // two match.
    return text.size() >= prefix.size() && ReplaceIgnoringCase(text.substr(0, prefix.size()), prefix, "").empty();
}

}  // namespace

bool LooksLikeManifest(std::string_view bytes) {
    return bytes.size() <= kManifestSizeLimit && bytes.find('\0') == std::string_view::npos;
}

bool IsWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithIgnoringCase(address, "http://"))
        rest = address.substr(7);
    else if (StartsWithIgnoringCase(address, "https://"))
        rest = address.substr(8);
    else
        return false;
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // count them as control characters.
    const bool controlOrBlank =
        std::any_of(address.begin(), address.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return !rest.empty() && rest.front() != '/' && !controlOrBlank;
}

ManifestResult ReadManifest(const ProfileFile& manifest, const UpdateSettings& settings) {
    ManifestResult result;
    const auto published = ParseWholeNumber(manifest.Read("UpdateData", "VersionID"));
    // The early return keeps the default verdict, Failed, with no text or address.
    if (!manifest.HasKey("UpdateData", "VersionID") || !published)
        return result;
    result.downloadAddress = manifest.Read("UpdateData", "URL");
    // Equal counts as no update: 7 published against 7 installed ends here, before the address is
    // checked.
    if (*published <= settings.versionId) {
        result.verdict = ManifestVerdict::NoUpdate;
        result.text = settings.messages.noUpdateFound;
        return result;
    }
    // Holds for the two early returns below and is replaced once both checks have passed.
    result.verdict = ManifestVerdict::Stop;
    if (*published == 0) {
        result.text = StopMessage(kManifestVersionZero);
        return result;
    }
    if (result.downloadAddress.empty()) {
        result.text = StopMessage(kManifestUrlEmpty);
        return result;
    }

    MacroValues values = MacroValuesOf(settings);
    const auto detail = [&](std::string_view key) {
        const std::string value = manifest.Read("UpdateInfos", key);
        // Blanks only decide whether the value is missing; a value that is kept is not trimmed.
        return TrimBlanks(value).empty() ? settings.messages.notAvailable : value;
    };
    values.version = detail("VersionString");
    values.updateDate = detail("UpdateDate");
    values.description = detail("Description");

    result.verdict = ManifestVerdict::NewerVersion;
    result.text = ExpandMacros(settings.messages.updateExists, values, MacroForm::Markup) + "\r\n\r\n";
    // A lone "*" selects the no-download text and leaves the button hidden.
    if (result.downloadAddress == "*") {
        result.text += ExpandMacros(settings.messages.noDownload, values, MacroForm::Markup);
    } else if (IsWebAddress(result.downloadAddress)) {
        result.text += ExpandMacros(settings.messages.download, values, MacroForm::Markup);
        result.showDownloadButton = true;
    } else {
        result.text += kNotWebAddress;
    }
    return result;
}

}  // namespace quillon::updater
