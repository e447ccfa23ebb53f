#include "wizards/new_items_drop.h"

#include <shlobj.h>

#include <cstring>
#include <string>

namespace quillon::wizards {

HDROP MakeFileDrop(const std::filesystem::path& path) {
    const std::wstring name = path.wstring();
    // The header, then the name and the empty name that ends the list, in UTF-16.
    const std::size_t size = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (memory == nullptr)
        return nullptr;
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), name.c_str(), name.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

}  // namespace quillon::wizards
