// Quillon.exe binds KyrMessageDlg when it loads: the import must be in its import table, by name.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Names imported from `dll`, read from the import directory of the program mapped as an image.
std::vector<std::string> NamesImportedFrom(const wchar_t* program, const char* dll) {
    const HMODULE mapped = ::LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (mapped == nullptr) {
        ADD_FAILURE() << "cannot map the program: " << ::GetLastError();
        return {};
    }
    // The loader marks image-resource mappings in the low bits of the handle.
    const auto base =
        reinterpret_cast<const std::uint8_t*>(reinterpret_cast<std::uintptr_t>(mapped) & ~std::uintptr_t{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> names;
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0)
            continue;
        const DWORD thunks = entry->OriginalFirstThunk != 0 ? entry->OriginalFirstThunk : entry->FirstThunk;
        for (auto* thunk = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + thunks); thunk->u1.AddressOfData != 0;
             ++thunk) {
            if (IMAGE_SNAP_BY_ORDINAL(thunk->u1.Ordinal)) {
                names.push_back("#ordinal");
                continue;
            }
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + thunk->u1.AddressOfData);
            names.emplace_back(reinterpret_cast<const char*>(byName->Name));
        }
    }
    ::FreeLibrary(mapped);
    return names;
}

TEST(QuillonImport, KyrMessageDlgIsImportedByNameFromKyrQl60) {
    const std::vector<std::string> names = NamesImportedFrom(QUILLON_PROGRAM_FOLDER L"/Quillon.exe", "KyrQl60.dll");
    ASSERT_FALSE(names.empty()) << "Quillon.exe imports nothing from KyrQl60.dll";
    EXPECT_NE(std::find(names.begin(), names.end(), "KyrMessageDlg"), names.end()) << names.front();
}

}  // namespace
