#include "platform/files.h"

#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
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
        if (length == 0)
            ThrowLastError(operation, Subject(subject));
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

void WriteAll(HANDLE file, std::string_view bytes, const std::filesystem::path& path) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr))
            ThrowLastError("WriteFile", Subject(path));
        bytes.remove_prefix(written);
    }
}

KernelHandle CreateForWriting(const std::filesystem::path& path) {
    KernelHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        ThrowLastError("CreateFileW", Subject(path));
    return file;
}

// A file that is deleted when its owner goes, unless it was kept.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!path_.empty())
            ::DeleteFileW(path_.c_str());
    }
    const std::filesystem::path& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    std::filesystem::path path_;
};

// The long-path form of an absolute path, so that a name beside a file whose folder is close to MAX_PATH still
// works; relative and already prefixed paths stay as they are.
std::wstring LongForm(const std::filesystem::path& path) {
    const std::wstring& text = path.native();
    if (text.rfind(L"\\\\?\\", 0) == 0 || !path.is_absolute())
        return text;
    if (text.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

// A new, empty file in the target's folder under a short name of its own (GetTempFileNameW refuses folders longer
// than MAX_PATH - 14 characters, which a file that can be opened may still lie in).
TemporaryFile NewFileBeside(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = L".";
    const std::wstring base = LongForm(folder) + L"\\~ql";
    unsigned seed = ::GetTickCount() ^ (::GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        wchar_t suffix[16];
        std::swprintf(suffix, std::size(suffix), L"%05X.tmp", (seed + attempt) & 0xFFFFF);
        const std::wstring name = base + suffix;
        const HANDLE file =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return TemporaryFile(name);
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            ThrowLastError("CreateFileW", Subject(name));
    }
    throw SystemError("CreateFileW", ERROR_FILE_EXISTS, Subject(folder));
}

// The file that `path` finally names: a symbolic link (or a chain of them) is followed, so that a save changes the
// file the link points at and the link stays a link. Anything else, and a path that names nothing, stays as it is.
std::filesystem::path FinalPath(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    const KernelHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        ThrowLastError("CreateFileW", Subject(path));
    std::wstring final = CallWithBuffer(
        [&](wchar_t* buffer, DWORD size) {
            return ::GetFinalPathNameByHandleW(file.get(), buffer, size, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        },
        "GetFinalPathNameByHandleW", path);
    return final;
}

DWORD LinkCount(const std::filesystem::path& path) {
    const KernelHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file || !::GetFileInformationByHandle(file.get(), &information))
        return 1;
    return information.nNumberOfLinks;
}

void WriteFlushed(const std::filesystem::path& path, std::string_view bytes, const FILETIME* created) {
    const KernelHandle file = CreateForWriting(path);
    WriteAll(file.get(), bytes, path);
    if (created != nullptr && !::SetFileTime(file.get(), created, nullptr, nullptr))
        ThrowLastError("SetFileTime", Subject(path));
    if (!::FlushFileBuffers(file.get()))
        ThrowLastError("FlushFileBuffers", Subject(path));
}

// A file with other hard links is one file under several names: only writing into it keeps the other names
// showing the new text. A copy of the old content waits beside it until the new one is on the disk, and is put back
// when the write fails.
void RewriteInPlace(const std::filesystem::path& target, std::string_view bytes) {
    const std::string old = ReadFileBytes(target);
    TemporaryFile copy = NewFileBeside(target);
    WriteFlushed(copy.Path(), old, nullptr);
    const KernelHandle file(
        ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        ThrowLastError("CreateFileW", Subject(target));
    const auto write = [&](std::string_view content) {
        LARGE_INTEGER start = {};
        if (!::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN))
            ThrowLastError("SetFilePointerEx", Subject(target));
        WriteAll(file.get(), content, target);
        if (!::SetEndOfFile(file.get()))
            ThrowLastError("SetEndOfFile", Subject(target));
        if (!::FlushFileBuffers(file.get()))
            ThrowLastError("FlushFileBuffers", Subject(target));
    };
    try {
        write(bytes);
    } catch (...) {
        try {
            write(old);
        } catch (...) {
            copy.Keep();  // the old content is still in the copy
        }
        throw;
    }
}

}  // namespace

DWORD GetAttributes(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str());
}

void SetAttributes(const std::filesystem::path& path, DWORD attributes) {
    if (!::SetFileAttributesW(path.c_str(), attributes))
        ThrowLastError("SetFileAttributesW", Subject(path));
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

std::filesystem::path LocalAppDataFolder() {
    wchar_t folder[MAX_PATH] = {};
    const HRESULT result = ::SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder);
    if (FAILED(result))
        throw SystemError("SHGetFolderPathW", HRESULT_CODE(result), {});
    return folder;
}

std::optional<FileStampData> StampOf(const std::filesystem::path& path) {
    const KernelHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information = {};
    if (!file || !::GetFileInformationByHandle(file.get(), &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return FileStampData{
        (std::uint64_t{information.ftLastWriteTime.dwHighDateTime} << 32) | information.ftLastWriteTime.dwLowDateTime,
        (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow};
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    const KernelHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        ThrowLastError("CreateFileW", Subject(path));
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(file.get(), &size))
        ThrowLastError("GetFileSizeEx", Subject(path));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(size.QuadPart));
    // Read to the end rather than to the size taken above: the file may grow or shrink meanwhile.
    char buffer[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr))
            ThrowLastError("ReadFile", Subject(path));
        if (read == 0)
            return bytes;
        bytes.append(buffer, read);
    }
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    const KernelHandle file = CreateForWriting(path);
    WriteAll(file.get(), bytes, path);
}

void ReplaceFileBytes(const std::filesystem::path& requested, std::string_view bytes) {
    const std::filesystem::path target = FinalPath(requested);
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
    if (exists && LinkCount(target) > 1) {
        RewriteInPlace(target, bytes);
        return;
    }

    if (exists) {
        // A file another program holds without sharing its deletion cannot be replaced: refused before anything is
        // written, so that no part of the attempt is left behind.
        const KernelHandle probe(::CreateFileW(target.c_str(), DELETE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        if (!probe)
            ThrowLastError("CreateFileW", Subject(target));
    }
    TemporaryFile replacement = NewFileBeside(target);
    // The file is new only to the file system: to its user it is the same document, created when it was.
    WriteFlushed(replacement.Path(), bytes, exists ? &existing.ftCreationTime : nullptr);
    if (!exists) {
        if (!::MoveFileExW(replacement.Path().c_str(), LongForm(target).c_str(), MOVEFILE_WRITE_THROUGH))
            ThrowLastError("MoveFileExW", Subject(target));
        replacement.Keep();
        return;
    }
    SetAttributes(replacement.Path(), (existing.dwFileAttributes & kSettableAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    // The replaced file's security, attributes, streams and short name go to the new content; the name points at
    // the old file or at the new one, never at a part.
    if (::ReplaceFileW(LongForm(target).c_str(), replacement.Path().c_str(), nullptr,
                       REPLACEFILE_WRITE_THROUGH | REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS,
                       nullptr, nullptr)) {
        replacement.Keep();
        return;
    }
    const DWORD error = ::GetLastError();
    // Without a backup name, both errors mean the old file has already left the name: the new content must take it
    // now, and is kept beside it if even that fails, so that neither version is lost.
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
        replacement.Keep();
        if (::MoveFileExW(replacement.Path().c_str(), LongForm(target).c_str(), MOVEFILE_WRITE_THROUGH))
            return;
    }
    throw SystemError("ReplaceFileW", error, Subject(target));
}

}  // namespace quillon::platform
