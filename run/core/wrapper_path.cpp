/*
 * Works out where a run's batch file goes, what it is called and which command line starts it. It
 * is string work alone: facts about the disk come in as parameters, and files are created through
 * a callback. ChooseWrapperPath cuts the document's path with FolderPart and FileNamePart, and
 * CreateFirstFreeWrapper cuts a wrapper's path the same way to number its name. The two parts
 * joined give back the whole path, which the numbering relies on.
 */
#include "run/core/wrapper_path.h"

namespace quillon::run {

namespace {

constexpr std::uint32_t kReadOnlyVolume = 0x00080000u;  // FILE_READ_ONLY_VOLUME

char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only `text` is lowered, so `suffix` must be given in lower case. Letters outside A to Z compare
// exactly.
bool EndsWithNoCase(std::u16string_view text, std::u16string_view suffix) {
    if (text.size() < suffix.size())
        return false;
    const std::u16string_view tail = text.substr(text.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (Lower(tail[i]) != suffix[i])
            return false;
    }
    return true;
}

}  // namespace

void StripR(std::u16string& text, char16_t character) {
    // Text made of nothing but `character` finds no position to keep and becomes empty.
    const auto kept = text.find_last_not_of(character);
    text.erase(kept == std::u16string::npos ? 0 : kept + 1);
}

std::u16string TempFolderFrom(std::u16string reported, bool reportedIsExistingFolder) {
    if (!reportedIsExistingFolder)
        reported = u"c:";
    // "C:\" becomes "C:", so the backslash PathInFolder adds gives "C:\name" and not a doubled
    // one.
    StripR(reported, u'\\');
    return reported;
}

std::u16string_view DrivePart(std::u16string_view path) {
    if (path.size() >= 2 && path[1] == u':')
        return path.substr(0, 2);
    if (path.starts_with(u"\\\\")) {
        // \\server\share: up to the backslash that ends the share name.
        const auto shareStart = path.find(u'\\', 2);
        // "\\server" with no share after it is returned whole.
        if (shareStart == std::u16string_view::npos)
            return path;
        // When nothing follows the share, the search gives npos and substr keeps the whole path.
        const auto shareEnd = path.find(u'\\', shareStart + 1);
        return path.substr(0, shareEnd);
    }
    return {};
}

std::u16string_view FolderPart(std::u16string_view path) {
    // A colon ends a folder too: "C:a.bat" splits into "C:" and "a.bat".
    const auto last = path.find_last_of(u"\\:");
    return last == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, last + 1);
}

std::u16string_view FileNamePart(std::u16string_view path) {
    return path.substr(FolderPart(path).size());
}

bool VolumeAllowsSiblingWrapper(std::optional<std::uint32_t> volumeFlags) {
    return !volumeFlags || (*volumeFlags & kReadOnlyVolume) == 0;
}

WrapperPathChoice ChooseWrapperPath(const WrapperPlace& place, std::u16string_view fallbackName) {
    const std::u16string_view folder = FolderPart(place.documentName);
    // Tested before the drive, so an untitled document gets no warning whatever
    // `documentDriveIsWritable` says.
    if (folder.empty())
        return {PathInFolder(place.tempFolder, fallbackName), false};
    if (!place.documentDriveIsWritable)
        return {PathInFolder(place.tempFolder, fallbackName), true};
    // "C:\Scripts\notes.txt" gives "C:\Scripts\~$notes.txt.bat".
    std::u16string path{folder};
    path += kSiblingWrapperPrefix;
    path += WrapperFileName(FileNamePart(place.documentName));
    return {std::move(path), false};
}

std::u16string WrapperFileName(std::u16string_view name) {
    std::u16string wrapper{name};
    if (!EndsWithNoCase(name, u".bat") && !EndsWithNoCase(name, u".cmd"))
        wrapper += u".bat";
    return wrapper;
}

std::u16string NumberedWrapperName(std::u16string_view name, int number) {
    std::u16string numbered{name};
    if (number <= 1)
        return numbered;
    // Every wrapper name ends with its batch extension, so the number goes before the last dot.
    const auto dot = numbered.find_last_of(u'.');
    std::u16string suffix = u"-";
    for (const char digit : std::to_string(number))
        suffix += static_cast<char16_t>(digit);
    // For "~$notes.txt.bat" and 2 the last dot is at index 11, which gives "~$notes.txt-2.bat". A
    // name without a dot gets the number at its end.
    numbered.insert(dot == std::u16string::npos ? numbered.size() : dot, suffix);
    return numbered;
}

std::optional<std::u16string> CreateFirstFreeWrapper(std::u16string_view path,
                                                     const std::function<bool(const std::u16string&)>& createNew) {
    const std::u16string_view folder = FolderPart(path);
    const std::u16string_view name = FileNamePart(path);
    // Each name is tried by creating it, not by asking first whether it exists, so two runs cannot
    // both find the same name free and take it. An exception from `createNew` leaves the loop at
    // once, without trying the remaining numbers.
    for (int number = 1; number <= kMaxWrapperNumber; ++number) {
        std::u16string candidate{folder};
        candidate += NumberedWrapperName(name, number);
        if (createNew(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::u16string PathInFolder(std::u16string_view folder, std::u16string_view name) {
    std::u16string path{folder};
    path += u'\\';
    path += name;
    return path;
}

// Nothing is escaped: a Windows file name cannot hold a double quote.
std::u16string QuotedCommandLine(std::u16string_view path) {
    std::u16string line;
    line.reserve(path.size() + 2);
    line += u'"';
    line += path;
    line += u'"';
    return line;
}

std::u16string QuotedCommandLine(std::u16string_view path, std::u16string_view parameters) {
    std::u16string line = QuotedCommandLine(path);
    line += u' ';
    line += parameters;
    return line;
}

std::u16string StepByStepCommandLine(std::u16string_view comSpec,
                                     std::u16string_view path,
                                     std::u16string_view parameters) {
    std::u16string line = ConsoleCommandLine(comSpec);
    line += u" /Y /C ";
    line += QuotedCommandLine(path, parameters);
    return line;
}

std::u16string ConsoleCommandLine(std::u16string_view comSpec) {
    // Without quotes, "C:\Program Files\..." would start "C:\Program" or nothing.
    return comSpec.empty() ? std::u16string() : QuotedCommandLine(comSpec);
}

}  // namespace quillon::run
