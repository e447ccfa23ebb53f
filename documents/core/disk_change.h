#pragma once
// Whether the document's file changed on disk since this window last loaded or saved it: another program, or a
// second instance, may have written it meanwhile, and a plain Save would silently throw that work away.

#include <cstdint>
#include <optional>

namespace quillon::documents {

// What a file looks like from outside: its last write time (in the system's ticks) and its size.
struct FileStamp {
    std::uint64_t writeTime = 0;
    std::uint64_t size = 0;
    bool operator==(const FileStamp&) const = default;
};

// `known` is the stamp taken when the document was loaded from or saved to its file (none: it never was, as for a
// name given on the command line that did not exist yet); `onDisk` is the file's stamp now (none: no such file).
// True when saving would replace a content that this window has not seen.
constexpr bool ChangedSinceSeen(const std::optional<FileStamp>& known, const std::optional<FileStamp>& onDisk) {
    if (!onDisk)
        return false;  // nothing there to lose
    return !known || *known != *onDisk;
}

}  // namespace quillon::documents
