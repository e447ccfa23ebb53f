#include "platform/files.h"

#include <algorithm>
#include <vector>

#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::platform {

namespace {

// The attributes that SetFileAttributesW can give; the others (compressed, encrypted...) follow other calls.
constexpr DWORD kSettableAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                      FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                                      FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;

std::string Subject(const std::filesystem::path& path) {
    return Narrow(path.native());
}

// Grows the buffer until `call(buffer, size)`, which answers like GetShortPathNameW (the length written, or the
// size needed with its terminator, or 0 for a failure), fits.
template <typename Call>
std::wstring CallWithBuffer(Call call, const char* operation, const std::filesystem::path& subject) {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) ThrowLastError(operation, Subject(subject));
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

void WriteAll(HANDLE file, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) ThrowLastError("WriteFile", Subject(path));
        bytes.remove_prefix(written);
    }
}

KernelHandle CreateForWriting(const std::filesystem::path& path) {
    KernelHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowLastError("CreateFileW", Subject(path));
    return file;
}

// A file that is deleted when its owner goes, unless it was kept.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty()) ::DeleteFileW(path_.c_str());
    }
    const std::filesystem::path& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::filesystem::path path_;
};

TemporaryFile NewFileBeside(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = L".";
    wchar_t name[MAX_PATH];
    if (!::GetTempFileNameW(folder.c_str(), L"~ql", 0, name)) ThrowLastError("GetTempFileNameW", Subject(folder));
    return TemporaryFile(name);
}

}  // namespace

DWORD GetAttributes(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str());
}

void SetAttributes(const std::filesystem::path& path, DWORD attributes) {
    if (!::SetFileAttributesW(path.c_str(), attributes)) ThrowLastError("SetFileAttributesW", Subject(path));
}

bool FileExists(const std::filesystem::path& path) {
    const DWORD attributes = GetAttributes(path);
    return attributes != kInvalidAttributes && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::filesystem::path& path) {
    const DWORD attributes = GetAttributes(path);
    return attributes != kInvalidAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::filesystem::path ShortPath(const std::filesystem::path& path) {
    return CallWithBuffer([&](wchar_t* buffer, DWORD size) { return ::GetShortPathNameW(path.c_str(), buffer, size); },
                          "GetShortPathNameW", path);
}

std::filesystem::path TempFolder() {
    return CallWithBuffer([](wchar_t* buffer, DWORD size) { return ::GetTempPathW(size, buffer); }, "GetTempPathW", {});
}

std::filesystem::path ModulePath(HMODULE module) {
    // GetModuleFileNameW fills the whole buffer when the name does not fit: ask for one more character then.
    return CallWithBuffer(
        [module](wchar_t* buffer, DWORD size) {
            const DWORD length = ::GetModuleFileNameW(module, buffer, size);
            return length == size ? size + 1 : length;
        },
        "GetModuleFileNameW", {});
}

std::filesystem::path ModuleFolder(HMODULE module) {
    return ModulePath(module).parent_path();
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    const KernelHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowLastError("CreateFileW", Subject(path));
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file.get(), &size)) ThrowLastError("GetFileSizeEx", Subject(path));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    // Read to the end rather than to the size taken above: the file may grow or shrink meanwhile.
    char buffer[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) ThrowLastError("ReadFile", Subject(path));
        if (read == 0) return bytes;
        bytes.append(buffer, read);
    }
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    const KernelHandle file = CreateForWriting(path);
    WriteAll(file.get(), bytes, path);
}

void ReplaceFileBytes(const std::filesystem::path& target, std::string_view bytes) {
    WIN32_FILE_ATTRIBUTE_DATA existing = {};
    const bool exists = ::GetFileAttributesExW(target.c_str(), GetFileExInfoStandard, &existing);
    if (!exists) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            throw SystemError("GetFileAttributesExW", error, Subject(target));
        }
    } else if (existing.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) {
        throw SystemError("MoveFileExW", ERROR_ACCESS_DENIED, Subject(target));
    }

    TemporaryFile replacement = NewFileBeside(target);
    {
        const KernelHandle file = CreateForWriting(replacement.Path());
        WriteAll(file.get(), bytes, replacement.Path());
        // The file is new only to the file system: to its user it is the same document, created when it was.
        if (exists && !::SetFileTime(file.get(), &existing.ftCreationTime, nullptr, nullptr)) {
            ThrowLastError("SetFileTime", Subject(replacement.Path()));
        }
        if (!::FlushFileBuffers(file.get())) ThrowLastError("FlushFileBuffers", Subject(replacement.Path()));
    }
    if (exists)
        SetAttributes(replacement.Path(), (existing.dwFileAttributes & kSettableAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    // A rename within one folder: the target's name points at the old file or at the new one, never at a part.
    if (!::MoveFileExW(replacement.Path().c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowLastError("MoveFileExW", Subject(target));
    }
    replacement.Keep();
}

}  // namespace quillon::platform
