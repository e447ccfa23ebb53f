/*
 * Looks up one string of a version resource in steps that each need the one before: the resource's
 * size, the whole block, its first translation, then the text under the path built from
 * translation and name.
 */
#include "sharedlib/kyr_version_info.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "sharedlib/core/kyr_version_numbers.h"

namespace quillon::sharedlib {

std::optional<std::string> ReadVersionText(const char* fileName, std::uint8_t info) {
    const std::string_view name = VersionInfoName(info);
    if (fileName == nullptr || name.empty())
        return std::nullopt;
    DWORD handle = 0;
    const DWORD size = ::GetFileVersionInfoSizeA(fileName, &handle);
    if (size == 0)
        return std::nullopt;
    // VerQueryValueA hands back pointers into this block, so it has to outlive every use of entry
    // and text.
    std::vector<char> block(size);
    if (!::GetFileVersionInfoA(fileName, 0, size, block.data()))
        return std::nullopt;

    // Stays empty when the resource lists no translation of at least four bytes; the lookup still
    // goes ahead, with VersionInfoPath told there is none.
    std::optional<std::uint32_t> translation;
    void* entry = nullptr;
    UINT entryLength = 0;
    if (::VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &entry, &entryLength) &&
        entryLength >= sizeof(std::uint32_t)) {
        std::uint32_t first = 0;
        std::memcpy(&first, entry, sizeof(first));
        translation = first;
    }
    const std::string path = VersionInfoPath(translation, name);
    void* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueA(block.data(), path.c_str(), &text, &length) || text == nullptr || length == 0)
        return std::nullopt;
    // The length counts the terminating zero when there is one; the text ends at the first zero either way.
    std::string value(static_cast<const char*>(text), strnlen(static_cast<const char*>(text), length));
    if (value.empty())
        return std::nullopt;
    return value;
}

}  // namespace quillon::sharedlib
