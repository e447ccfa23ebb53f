#pragma once
// Where a run command puts its wrapper and how it starts it. Windows paths are UTF-16 here, as the Win32 calls take
// them; the caller asks the file system for the facts (temporary folder, drive attributes) and passes them in.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon::run {

// Names of the wrapper files and of the variable listing.
inline constexpr std::u16string_view kCurrentFileFallbackName = u"tmp.bat";  // current-file and selection tests
inline constexpr std::u16string_view kLineByLineFallbackName = u"lineto.bat";
inline constexpr std::u16string_view kStepByStepWrapperName = u"tempp.bat";
inline constexpr std::u16string_view kLineRangeWrapperName = u"temp.bat";
inline constexpr std::u16string_view kVariablesWrapperName = u"tmpvars.bat";
inline constexpr std::u16string_view kVariablesListingName = u"vars.lst";
// Wrappers kept beside the document are named after it with this prefix: C:\Scripts\~$install.bat.
inline constexpr std::u16string_view kSiblingWrapperPrefix = u"~$";

// Removes every trailing occurrence of `character`.
void StripR(std::u16string& text, char16_t character);

// The temporary folder without trailing backslash, from what the system reported: "c:" when that is not an existing
// folder.
std::u16string TempFolderFrom(std::u16string reported, bool reportedIsExistingFolder);

// The drive of a path: "C:" for "C:\dir\file", "\\server\share" for a network path, empty otherwise.
std::u16string_view DrivePart(std::u16string_view path);
// The folder with its trailing backslash (or colon): empty for a bare name such as the untitled name.
std::u16string_view FolderPart(std::u16string_view path);
std::u16string_view FileNamePart(std::u16string_view path);

// Whether the attributes read for the document's drive allow a wrapper beside the document: the query succeeded
// (not every bit set) and the read-only bit is clear.
bool DriveAttributesAllowSiblingWrapper(std::uint32_t attributes);

struct WrapperPlace {
    std::u16string_view documentName;      // CurrentFileName: a full path, or the untitled name
    bool documentDriveIsWritable = false;  // DriveAttributesAllowSiblingWrapper of the document's drive
    std::u16string_view tempFolder;        // without trailing backslash
};

struct WrapperPathChoice {
    std::u16string path;
    // A saved document could not be wrapped in its own folder: the user is told the batch runs elsewhere.
    bool warnTemporaryFolder = false;
};

// "~$" plus the document's name in its own folder; the temporary folder and `fallbackName` for an untitled document
// (no warning) or a drive that is read-only or could not be queried (with the warning).
WrapperPathChoice ChooseWrapperPath(const WrapperPlace& place, std::u16string_view fallbackName);

// `folder` + backslash + `name`; `folder` has no trailing backslash (the temporary folder).
std::u16string PathInFolder(std::u16string_view folder, std::u16string_view name);

// "\"path\"", the command line of a wrapper started without parameters.
std::u16string QuotedCommandLine(std::u16string_view path);
// "\"path\" parameters": the blank is there even when the parameters are empty; they are passed as typed.
std::u16string QuotedCommandLine(std::u16string_view path, std::u16string_view parameters);
// The interpreter's own single-step mode on "tempp.bat" of the temporary folder.
std::u16string StepByStepCommandLine(std::u16string_view comSpec,
                                     std::u16string_view tempFolder,
                                     std::u16string_view parameters);

}  // namespace quillon::run
