#pragma once
// The first check of start-up: Quillon keeps its side files beside itself, so it refuses to start from a place
// where it cannot write (a locked disk, a read-only copy).

#include <filesystem>
#include <string_view>

namespace quillon::app {

inline constexpr int kLockedDiskExitCode = 666;
inline constexpr std::string_view kLockedDiskMessage = "Quillon ne peut pas s'exécuter depuis un disque vérouillé !";
inline constexpr std::wstring_view kProbeFileName = L"Test.tst";

// True when a probe file can be created and closed in `programFolder` (it is deleted again) and `programFile` is not
// read-only. Attributes that cannot be read count as read-only.
bool ProgramFolderIsUsable(const std::filesystem::path& programFolder, const std::filesystem::path& programFile);

}  // namespace quillon::app
