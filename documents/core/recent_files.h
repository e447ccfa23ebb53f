#pragma once
// The recent-files list of the File menu: at most four full paths, most recent first, kept between runs in
// "recents.ini" beside the program. Paths are UTF-16; the INI file is ANSI (code page 1252) on disk, as Windows'
// profile functions write it, so a character outside that code page is stored as its best fit or '?'.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::documents {

inline constexpr std::size_t kRecentFilesCapacity = 4;
inline constexpr std::u16string_view kRecentFilesIniName = u"recents.ini";
inline constexpr std::string_view kRecentFilesSection = "RecentsFiles";

// The title the system's file-title function gives a path (name without folder, and without extension when the
// shell hides extensions).
using FileTitleFunction = std::function<std::u16string(std::u16string_view path)>;

class RecentFiles {
public:
    const std::vector<std::u16string>& Paths() const { return paths_; }

    // Puts the path first; a path already in the list (same name ignoring case) moves there instead of being
    // repeated, and the fifth path falls off.
    void Add(std::u16string_view path);
    // False when the path was not in the list.
    bool Remove(std::u16string_view path);

    // The File menu items, in list order: "&1 " + title, where "&" in the title is doubled so that it shows.
    std::vector<std::u16string> MenuCaptions(const FileTitleFunction& fileTitle) const;

private:
    std::vector<std::u16string> paths_;
};

// Same file name, ignoring case as the Windows file system does for the letters of code page 1252 and Latin-1/A.
bool SameFileName(std::u16string_view left, std::u16string_view right);

// The list stored in the text of "recents.ini" (CP1252 bytes): keys "MRU1" to "MRU4" of section "RecentsFiles", in
// that order; missing or empty keys are skipped. Sections and keys are found ignoring case, values are trimmed and
// lose one pair of enclosing quotes, as the profile functions read them.
RecentFiles ReadRecentFilesIni(std::string_view iniText);

// `iniText` with the list written into it: "MRU1".."MRUn" hold the paths, the keys beyond the list's length are
// deleted, everything else in the file is kept. Lines end with CR LF.
std::string WriteRecentFilesIni(std::string_view iniText, const RecentFiles& recentFiles);

}  // namespace quillon::documents
