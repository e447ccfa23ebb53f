// The recent-files INI: reading any text works; a list written into any text reads back as the list, and writing it
// again changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/encoding/utf.h"
#include "documents/core/recent_files.h"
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
    FUZZ_CHECK(ReadRecentFilesIni(written).Paths() == list.Paths());
    FUZZ_CHECK(WriteRecentFilesIni(written, list) == written);
    return 0;
}
