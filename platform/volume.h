#pragma once
// What the file system says of the volume that holds a path.

#include <windows.h>

#include <filesystem>
#include <optional>

namespace quillon::platform {

// GetVolumeInformationW's flags (FILE_READ_ONLY_VOLUME...) of the volume holding `path` (a drive, a share, a mounted
// folder); nothing when they cannot be read.
std::optional<DWORD> VolumeFlags(const std::filesystem::path& path);

}  // namespace quillon::platform
