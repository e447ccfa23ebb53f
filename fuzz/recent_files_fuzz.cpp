// The recent-files INI: reading any text works; a list written into any text reads back as the list, and writing it
// again changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "documents/core/recent_files.h"
#include "core/encoding/utf.h"
#include "fuzz/fuzz_check.h"

namespace {

using namespace quillon::documents;

// A path the INI file can hold as it is: profile values lose their blanks at both ends and one pair of enclosing
// quotes, and end at a line break.
bool StoresAsItIs(std::string_view path) {
    if (path.empty() || path.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    if (isBlank(path.front()) || isBlank(path.back()))
        return false;
    const bool quoted =
        path.size() >= 2 && (path.front() == '"' || path.front() == '\'') && path.back() == path.front();
    return !quoted;
}

// Whether a key of the list appears on more than one line: deleting a key, as the profile functions do, removes only
// its first entry, and a reader then finds the next one.
bool HasRepeatedListKey(std::string_view iniText) {
    int seen[kRecentFilesCapacity + 1] = {};
    std::size_t start = 0;
    while (start <= iniText.size()) {
        std::size_t end = iniText.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = iniText.size();
        std::string_view key = iniText.substr(start, end - start);
        key = key.substr(0, key.find('='));
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t'))
            key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
            key.remove_suffix(1);
        if (key.size() == 4 && (key[0] | 0x20) == 'm' && (key[1] | 0x20) == 'r' && (key[2] | 0x20) == 'u' &&
            key[3] >= '1' && key[3] <= '4' && ++seen[key[3] - '0'] > 1) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    RecentFiles list;
    const auto count = input.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string path = input.ConsumeRandomLengthString(40);  // CP1252, as the file holds it
        if (StoresAsItIs(path))
            list.Add(quillon::encoding::Cp1252ToUtf16(path));
    }
    const std::string iniText = input.ConsumeRemainingBytesAsString();

    const RecentFiles read = ReadRecentFilesIni(iniText);
    FUZZ_CHECK(read.Paths().size() <= kRecentFilesCapacity);
    for (const std::u16string& path : read.Paths())
        FUZZ_CHECK(!path.empty());

    const std::string written = WriteRecentFilesIni(iniText, list);
    if (HasRepeatedListKey(iniText))
        return 0;
    FUZZ_CHECK(ReadRecentFilesIni(written).Paths() == list.Paths());
    FUZZ_CHECK(WriteRecentFilesIni(written, list) == written);
    return 0;
}
