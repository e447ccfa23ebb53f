#pragma once
// The document's file as every feature sees it: a path, or untitled (never saved), and whether the file counts as
// read-only for saving. A path need not exist: a file named on the command line that does not exist yet keeps its
// name, and the first save asks where to save.

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon::host {

// What the title and the messages show for a document that has never been saved.
inline constexpr std::u16string_view kUntitledName = u"Fichier non enregistré";

class CurrentFile {
public:
    // Untitled.
    CurrentFile() = default;
    explicit CurrentFile(std::filesystem::path path, bool readOnly = false)
        : path_(std::move(path)), readOnly_(readOnly) {}

    bool IsUntitled() const { return path_.empty(); }
    // Empty when untitled.
    const std::filesystem::path& Path() const { return path_; }
    bool ReadOnly() const { return readOnly_; }
    CurrentFile WithReadOnly(bool readOnly) const { return CurrentFile(path_, readOnly); }

    // The path, or the untitled name.
    std::u16string DisplayName() const;

    bool operator==(const CurrentFile&) const = default;

private:
    std::filesystem::path path_;
    bool readOnly_ = false;
};

}  // namespace quillon::host
