#include "run/wrapper_place.h"

#include "platform/files.h"
#include "platform/wide.h"

namespace quillon::run {
namespace {

using platform::ToU16;
using platform::ToWide;

bool AllowsSiblingWrapper(std::u16string_view path) {
    return DriveAttributesAllowSiblingWrapper(platform::GetAttributes(ToWide(path)));
}

}  // namespace

std::wstring GetWinTempDir() {
    const std::wstring reported = platform::TempFolder().wstring();
    return ToWide(TempFolderFrom(ToU16(reported), platform::FolderExists(reported)));
}

WrapperPathChoice ChooseWrapperPathFor(std::wstring_view documentName, std::u16string_view fallbackName) {
    const std::u16string name = ToU16(documentName);
    const std::u16string tempFolder = ToU16(GetWinTempDir());
    WrapperPlace place{name, false, tempFolder};
    const std::u16string_view folder = FolderPart(name);
    if (!folder.empty()) {
        // The drive alone says nothing about a read-only folder on a writable drive: both are asked.
        std::u16string drive(DrivePart(name));
        if (!drive.empty())
            drive += u'\\';
        place.documentDriveIsWritable = (drive.empty() || AllowsSiblingWrapper(drive)) && AllowsSiblingWrapper(folder);
    }
    return ChooseWrapperPath(place, fallbackName);
}

}  // namespace quillon::run
