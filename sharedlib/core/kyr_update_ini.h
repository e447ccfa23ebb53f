#pragma once
// The version file the update wizard fetches: one INI section per product, and the four-part comparison of the
// published version with the installed one.

#include <string>
#include <string_view>

namespace quillon::sharedlib {

struct UpdateIniValues {
    std::string version = "0.0";
    std::string fullVersion = "0.0.0.0";
    std::string download;
};

// The keys Version, FullVersion and DownLoad of `section`, read the way the system's profile functions read
// them: section and key names without regard to letter case, the first occurrence winning, values trimmed and
// stripped of one pair of enclosing quotes. Missing keys keep their defaults.
UpdateIniValues ReadUpdateIni(std::string_view iniText, std::string_view section);

// True when, at the first of the four numbers where the two versions differ, the online one is greater.
bool IsNewerVersion(std::string_view onlineVersion, std::string_view installedVersion);

}  // namespace quillon::sharedlib
