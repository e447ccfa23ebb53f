/*
 * Gathers what the file system reports about the temporary folder and the document's volume, and
 * hands it to the core rules that choose the wrapper's path.
 */
#include "run/wrapper_place.h"

#include "platform/files.h"
#include "platform/volume.h"
#include "platform/wide.h"

namespace quillon::run {
namespace {

using platform::ToU16;
using platform::ToWide;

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
    // A name without a folder part has no volume to query, so documentDriveIsWritable keeps its
    // initial false.
    if (!folder.empty())
        place.documentDriveIsWritable = VolumeAllowsSiblingWrapper(platform::VolumeFlags(ToWide(folder)));
    return ChooseWrapperPath(place, fallbackName);
}

}  // namespace quillon::run
