#pragma once
// Where a run command puts its wrapper and how it starts it. Windows paths are UTF-16 here, as the Win32 calls take
// them; the caller asks the file system for the facts (temporary folder, drive attributes) and passes them in.

#include <cstdint>
#include <functional>
#include <optional>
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

// Whether a wrapper is first tried beside the document, from the flags of the document's volume (absent when they
// could not be read). A folder's read-only attribute is no answer: Windows sets it on Documents, Desktop and every
// customised folder as a marker. Only a medium known to be read-only is avoided up front; anything else is tried,
// and a write that fails falls back to the temporary folder then.
bool VolumeAllowsSiblingWrapper(std::optional<std::uint32_t> volumeFlags);

struct WrapperPlace {
    std::u16string_view documentName;      // CurrentFileName: a full path, or the untitled name
    bool documentDriveIsWritable = false;  // VolumeAllowsSiblingWrapper of the document's volume
    std::u16string_view tempFolder;        // without trailing backslash
};

struct WrapperPathChoice {
    std::u16string path;
    // A saved document could not be wrapped in its own folder: the user is told the batch runs elsewhere.
    bool warnTemporaryFolder = false;
};

// "~$" plus the document's name (given a batch extension, see WrapperFileName) in its own folder; the temporary
// folder and `fallbackName` for an untitled document (no warning) or a read-only medium (with the warning).
WrapperPathChoice ChooseWrapperPath(const WrapperPlace& place, std::u16string_view fallbackName);

// The name the interpreter runs as a batch whatever the document is called: a name that does not end with ".bat"
// or ".cmd" (any case) gets ".bat" appended, so "notes.txt", ".com" or "lisezmoi" never run as something else.
std::u16string WrapperFileName(std::u16string_view name);

// The `number`-th candidate for a wrapper named `name`: the name itself for 1, then "-2", "-3"... before its
// extension ("~$a.bat", "~$a-2.bat"). Runs of the same document at the same time each get their own file.
std::u16string NumberedWrapperName(std::u16string_view name, int number);
inline constexpr int kMaxWrapperNumber = 999;

// Creates the wrapper under the first free numbered name of `path` (a folder, a backslash and a name).
// `createNew` creates a file only when none of that name exists and says whether it did; it never writes over
// an existing file (a user's own "~$..." file, or another run's wrapper). Returns the path created, or nothing
// when every number up to kMaxWrapperNumber is taken. Errors other than "exists" come from `createNew` as
// exceptions.
std::optional<std::u16string> CreateFirstFreeWrapper(std::u16string_view path,
                                                     const std::function<bool(const std::u16string&)>& createNew);

// `folder` + backslash + `name`; `folder` has no trailing backslash (the temporary folder).
std::u16string PathInFolder(std::u16string_view folder, std::u16string_view name);

// "\"path\"", the command line of a wrapper started without parameters.
std::u16string QuotedCommandLine(std::u16string_view path);
// "\"path\" parameters": the blank is there even when the parameters are empty; they are passed as typed.
std::u16string QuotedCommandLine(std::u16string_view path, std::u16string_view parameters);
// The interpreter's own single-step mode on the wrapper `path`; the interpreter's path is quoted, as it may hold
// blanks.
std::u16string StepByStepCommandLine(std::u16string_view comSpec,
                                     std::u16string_view path,
                                     std::u16string_view parameters);
// The console: the interpreter alone, quoted.
std::u16string ConsoleCommandLine(std::u16string_view comSpec);

}  // namespace quillon::run
