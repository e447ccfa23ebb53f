#pragma once
// Files and folders as the Win32 calls see them: the raw attribute word, short (8.3) names, the system's and the
// program's folders, whole-file reads and writes, and the replacement of a file's content in one step.
// Failures throw SystemError with the Win32 error code.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

// The attribute word of GetFileAttributesW, compared whole by its callers; kInvalidAttributes (every bit set)
// when the path names nothing or cannot be queried.
inline constexpr DWORD kInvalidAttributes = INVALID_FILE_ATTRIBUTES;
DWORD GetAttributes(const std::filesystem::path& path);
void SetAttributes(const std::filesystem::path& path, DWORD attributes);

bool FileExists(const std::filesystem::path& path);    // an existing file, not a folder
bool FolderExists(const std::filesystem::path& path);  // an existing folder

// The 8.3 form of an existing path; a path whose parts have no short name comes back unchanged. Throws
// SystemError (ERROR_FILE_NOT_FOUND...) for a path that names nothing.
std::filesystem::path ShortPath(const std::filesystem::path& path);

// GetTempPathW's folder, with its trailing backslash.
std::filesystem::path TempFolder();
// The full name of the file of `module` (the running program when null), and its folder without trailing
// backslash.
std::filesystem::path ModulePath(HMODULE module = nullptr);
std::filesystem::path ModuleFolder(HMODULE module = nullptr);

// The user's own folder for a program's local data (CSIDL_LOCAL_APPDATA).
std::filesystem::path LocalAppDataFolder();

// What tells a file's content changed without reading it: its last write time and its size, of the file a link
// leads to. None when the path names no file.
struct FileStampData {
    std::uint64_t lastWrite = 0;
    std::uint64_t size = 0;
};
std::optional<FileStampData> StampOf(const std::filesystem::path& path);

// The whole content of a file, byte for byte.
std::string ReadFileBytes(const std::filesystem::path& path);
// Creates or truncates the file and writes `bytes`. Like CreateFileW with CREATE_ALWAYS, it fails on an existing
// hidden or system file (ERROR_ACCESS_DENIED); ReplaceFileBytes writes over those.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Gives `target` the content `bytes` so that a reader sees either the old content or the new one, never a part
// nor nothing: the bytes go to a new temporary file in the target's folder and are flushed to the disk, then that
// file takes the target's place (ReplaceFileW, which hands it the target's security, attributes, streams and short
// name; a plain rename for a new file). A symbolic link is followed: the file it leads to gets the content and the
// link stays. A file with other hard links is written in place instead, so that every name keeps showing the same
// file, with a copy of its old content beside it until the new one is on the disk. An existing target keeps its
// attributes (hidden, system...), with the archive bit set as any write sets it, and its creation time. A
// read-only target is refused with ERROR_ACCESS_DENIED, as a plain write would be: replacing it would silently take
// its protection away. On failure the target is left as it was and the temporary file is removed.
void ReplaceFileBytes(const std::filesystem::path& target, std::string_view bytes);

}  // namespace quillon::platform
