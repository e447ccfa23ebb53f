#include "platform/volume.h"

namespace quillon::platform {

std::optional<DWORD> VolumeFlags(const std::filesystem::path& path) {
    wchar_t root[MAX_PATH + 1] = {};
    if (!::GetVolumePathNameW(path.c_str(), root, MAX_PATH))
        return std::nullopt;
    DWORD flags = 0;
    if (!::GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
        return std::nullopt;
    return flags;
}

}  // namespace quillon::platform
