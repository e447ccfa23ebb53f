#include "run/core/wrapper_path.h"

namespace quillon::run {

namespace {

constexpr std::uint32_t kInvalidAttributes = 0xFFFFFFFFu;
constexpr std::uint32_t kReadOnlyAttribute = 0x1u;

}  // namespace

void StripR(std::u16string& text, char16_t character) {
    const auto kept = text.find_last_not_of(character);
    text.erase(kept == std::u16string::npos ? 0 : kept + 1);
}

std::u16string TempFolderFrom(std::u16string reported, bool reportedIsExistingFolder) {
    if (!reportedIsExistingFolder)
        reported = u"c:";
    StripR(reported, u'\\');
    return reported;
}

std::u16string_view DrivePart(std::u16string_view path) {
    if (path.size() >= 2 && path[1] == u':')
        return path.substr(0, 2);
    if (path.starts_with(u"\\\\")) {
        // \\server\share: up to the backslash that ends the share name.
        const auto shareStart = path.find(u'\\', 2);
        if (shareStart == std::u16string_view::npos)
            return path;
        const auto shareEnd = path.find(u'\\', shareStart + 1);
        return path.substr(0, shareEnd);
    }
    return {};
}

std::u16string_view FolderPart(std::u16string_view path) {
    const auto last = path.find_last_of(u"\\:");
    return last == std::u16string_view::npos ? std::u16string_view{} : path.substr(0, last + 1);
}

std::u16string_view FileNamePart(std::u16string_view path) {
    return path.substr(FolderPart(path).size());
}

bool DriveAttributesAllowSiblingWrapper(std::uint32_t attributes) {
    return attributes != kInvalidAttributes && (attributes & kReadOnlyAttribute) == 0;
}

WrapperPathChoice ChooseWrapperPath(const WrapperPlace& place, std::u16string_view fallbackName) {
    const std::u16string_view folder = FolderPart(place.documentName);
    if (folder.empty())
        return {PathInFolder(place.tempFolder, fallbackName), false};
    if (!place.documentDriveIsWritable)
        return {PathInFolder(place.tempFolder, fallbackName), true};
    std::u16string path{folder};
    path += kSiblingWrapperPrefix;
    path += FileNamePart(place.documentName);
    return {std::move(path), false};
}

std::u16string PathInFolder(std::u16string_view folder, std::u16string_view name) {
    std::u16string path{folder};
    path += u'\\';
    path += name;
    return path;
}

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
                                     std::u16string_view tempFolder,
                                     std::u16string_view parameters) {
    std::u16string line{comSpec};
    line += u" /Y /C ";
    line += QuotedCommandLine(PathInFolder(tempFolder, kStepByStepWrapperName), parameters);
    return line;
}

}  // namespace quillon::run
