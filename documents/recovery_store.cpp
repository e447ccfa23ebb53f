/*
 * Keeps one recovery file per window and finds those left by instances that are gone. The open
 * handle is the sign of life: Write creates the file and holds it until Remove, and FindAbandoned
 * takes a file only when it can open it with exclusive access. An empty folder path turns writing
 * and finding into no-ops.
 */
#include "documents/recovery_store.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::documents {
namespace {

constexpr wchar_t kExtension[] = L".qrc";

std::string Subject(const std::filesystem::path& path) {
    return platform::Narrow(path.native());
}

}  // namespace

std::filesystem::path DefaultRecoveryFolder() {
    try {
        return platform::LocalAppDataFolder() / L"Quillon" / L"Recovery";
    } catch (const platform::SystemError&) {
        return {};  // no such folder for this user: no safety net rather than no program
    }
}

void RecoveryStore::Write(std::string_view text) {
    if (folder_.empty())
        return;
    if (!file_) {
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        // Never over a copy that another instance left: that one is still to be offered.
        for (unsigned attempt = 0; attempt < 1000 && !file_; ++attempt) {
            wchar_t name[32];
            // The process id in hex, then the attempt: process 4660 gets 00001234-000.qrc, and
            // 00001234-001.qrc if that name is taken.
            std::swprintf(name, std::size(name), L"%08lX-%03u%ls", ::GetCurrentProcessId(), attempt, kExtension);
            own_ = folder_ / name;
            file_.reset(::CreateFileW(own_.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
            // Only a taken name is worth another attempt; other errors would repeat for each name.
            if (!file_ && ::GetLastError() != ERROR_FILE_EXISTS)
                platform::ThrowLastError("CreateFileW", Subject(own_));
        }
        if (!file_)
            throw platform::SystemError("CreateFileW", ERROR_FILE_EXISTS, Subject(folder_));
    }
    // Later calls reuse the open file, so each one starts again at the beginning.
    LARGE_INTEGER start = {};
    if (!::SetFilePointerEx(file_.get(), start, nullptr, FILE_BEGIN))
        platform::ThrowLastError("SetFilePointerEx", Subject(own_));
    while (!text.empty()) {
        DWORD written = 0;
        // WriteFile counts in a DWORD, so the text goes out in pieces of at most 1 GiB: 2.5 GiB
        // takes three writes when each is complete.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
        if (!::WriteFile(file_.get(), text.data(), chunk, &written, nullptr))
            platform::ThrowLastError("WriteFile", Subject(own_));
        text.remove_prefix(written);
    }
    // Cuts off what a longer earlier copy left: 300 bytes written over 500 would otherwise keep
    // 200 old ones at the end.
    if (!::SetEndOfFile(file_.get()) || !::FlushFileBuffers(file_.get()))
        platform::ThrowLastError("SetEndOfFile", Subject(own_));
}

void RecoveryStore::Remove() noexcept {
    if (!file_)
        return;
    // The handle does not share deletion, so it must be closed before DeleteFileW can succeed.
    file_.reset();
    ::DeleteFileW(own_.c_str());
    own_.clear();
}

std::optional<RecoveryStore::Abandoned> RecoveryStore::FindAbandoned() const {
    if (folder_.empty())
        return std::nullopt;
    std::vector<AbandonedCopy> copies;
    std::vector<std::filesystem::path> files;
    WIN32_FIND_DATAW found = {};
    const platform::FindHandle search(::FindFirstFileW((folder_ / (std::wstring(L"*") + kExtension)).c_str(), &found));
    if (!search)
        return std::nullopt;
    do {
        const std::filesystem::path file = folder_ / found.cFileName;
        if (file == own_ || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        // Refused while its instance still runs and holds it.
        const platform::KernelHandle probe(
            ::CreateFileW(file.c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // The probe lasts for this round only; it shares nothing, so it has to be closed before
        // ReadFileBytes opens the file below.
        if (!probe)
            continue;
        // Both lists grow and shrink together: an index into copies is the index into files.
        files.push_back(file);
        copies.push_back({platform::Narrow(file.native()), (std::uint64_t{found.ftLastWriteTime.dwHighDateTime} << 32) |
                                                               found.ftLastWriteTime.dwLowDateTime});
    } while (::FindNextFileW(search.get(), &found));

    // A copy that cannot be read or parsed leaves both lists, though not the disk, and the choice
    // is made again among the rest, so the loop ends.
    while (const auto index = CopyToOffer(copies)) {
        try {
            if (auto document = ParseRecoveryCopy(platform::ReadFileBytes(files[*index])))
                return Abandoned{files[*index], std::move(*document)};
        } catch (const platform::SystemError&) {
        }
        copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(*index));
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(*index));
    }
    return std::nullopt;
}

void RecoveryStore::Delete(const Abandoned& copy) noexcept {
    ::DeleteFileW(copy.file.c_str());
}

}  // namespace quillon::documents
