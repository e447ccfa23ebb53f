/*
 * Finds out whether the program can write beside itself by really creating, closing and deleting a
 * small file, then looks at the program file's read-only attribute.
 */
#include "app/startup_probe.h"

#include <windows.h>

#include "platform/unique_handle.h"

namespace quillon::app {

bool ProgramFolderIsUsable(const std::filesystem::path& programFolder, const std::filesystem::path& programFile) {
    const std::filesystem::path probe = programFolder / kProbeFileName;
    bool created = false;
    {
        platform::KernelHandle file(
            ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        created = static_cast<bool>(file);
        // Closed by hand because a failed close counts too; release() prevents a second close.
        if (created)
            created = ::CloseHandle(file.release()) != FALSE;
    }
    if (created)
        ::DeleteFileW(probe.c_str());
    // On failure this returns INVALID_FILE_ATTRIBUTES, whose bits are all set, the read-only one
    // included.
    const DWORD attributes = ::GetFileAttributesW(programFile.c_str());
    return created && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

}  // namespace quillon::app
