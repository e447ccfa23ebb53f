/*
 * Reads a file's version text in the order the Windows calls demand: the size, the block of that
 * size, then a lookup inside the block. A failure at any step gives nothing.
 */
#include "help/file_version.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/wide.h"

namespace quillon::help {

std::optional<std::string> ReadFileVersion(const std::filesystem::path& file) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<std::byte> block(size);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return std::nullopt;
    void* text = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\StringFileInfo\\040C04E4\\FileVersion", &text, &length) ||
        text == nullptr || length == 0)
        return std::nullopt;
    // The length counts the terminating zero when there is one.
    const auto* characters = static_cast<const wchar_t*>(text);
    // The pointer leads into block, so the text is converted before block is freed. A text "6.0"
    // stored with its zero has length 4 and yields 3 characters; without a zero the length alone
    // ends it.
    return platform::Narrow(std::wstring_view(characters, wcsnlen(characters, length)));
}

}  // namespace quillon::help
