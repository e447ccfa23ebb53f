/*
 * Cuts the path at the extension's dot and puts ".~" there, or at the end.
 */
#include "documents/core/preserved_version.h"

namespace quillon::documents {

std::u16string PreservedVersionPath(std::u16string_view path) {
    const std::size_t nameStart = path.find_last_of(u"\\/:");
    const std::size_t dot = path.rfind(u'.');
    // In "C:\a.b\run" the last dot, 4, precedes the last separator, 6: no extension.
    const bool hasExtension =
        dot != std::u16string_view::npos && (nameStart == std::u16string_view::npos || dot > nameStart);
    const std::size_t stemEnd = hasExtension ? dot : path.size();
    std::u16string preserved(path.substr(0, stemEnd));
    preserved += u".~";
    if (hasExtension)
        preserved += path.substr(dot + 1);
    return preserved;
}

}  // namespace quillon::documents
