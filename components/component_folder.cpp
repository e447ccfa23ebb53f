/*
 * Finds components on disk and copies new ones in. Scan and Add both load a library temporarily
 * and ask it for its name, which decides whether it counts as a component. Faults go to the
 * caller's reporter instead of escaping. The class keeps just the folder path, so each scan
 * reflects the files present at that time.
 */
#include "components/component_folder.h"

#include <windows.h>

#include "components/component_library.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::components {

std::filesystem::path ComponentFolder::PathOf(const std::string& fileName) const {
    return path_ / platform::Widen(fileName);
}

// CreateDirectoryW makes one level only, so the program folder itself must exist.
bool ComponentFolder::Ensure() const {
    return platform::FolderExists(path_) || ::CreateDirectoryW(path_.c_str(), nullptr) != FALSE;
}

std::vector<InstalledComponent> ComponentFolder::Scan(const FaultReporter& reportFault) const {
    std::vector<InstalledComponent> found;
    WIN32_FIND_DATAW data{};
    const std::wstring pattern = (path_ / platform::Widen(kComponentPattern)).wstring();
    const platform::FindHandle search(::FindFirstFileW(pattern.c_str(), &data));
    // A missing folder and a folder without matches both end here with an empty result.
    if (!search)
        return found;
    do {
        // In a do-while, continue jumps to the condition, so the search still advances to the next
        // file.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string fileName = platform::Narrow(data.cFileName);
        // The try sits inside the loop so that one faulting library does not end the scan. The
        // library object dies with each turn, before the next file is opened.
        try {
            const ComponentLibrary library(PathOf(fileName));
            if (std::optional<std::string> name = library.Name())
                found.push_back({fileName, std::move(*name)});
        } catch (const ComponentFault& fault) {
            reportFault(fault.Report());
        }
    } while (::FindNextFileW(search.get(), &data));
    return found;
}

AddResult ComponentFolder::Add(const std::filesystem::path& library,
                               std::string& name,
                               const FaultReporter& reportFault) const {
    // The candidate is released at the end of this block, before the copy. Reading the name ahead
    // of the existence test lets the caller name a component that is kept.
    try {
        const ComponentLibrary candidate(library);
        std::optional<std::string> found = candidate.Name();
        if (!found)
            return AddResult::NotAComponent;
        name = std::move(*found);
    } catch (const ComponentFault& fault) {
        reportFault(fault.Report());
        return AddResult::NotAComponent;
    }
    const std::filesystem::path target = path_ / library.filename();
    if (platform::FileExists(target))
        return AddResult::Kept;
    // Fails rather than overwrite a file that appeared meanwhile.
    if (!::CopyFileW(library.c_str(), target.c_str(), TRUE))
        return platform::FileExists(target) ? AddResult::Kept : AddResult::CopyFailed;
    return AddResult::Installed;
}

}  // namespace quillon::components
