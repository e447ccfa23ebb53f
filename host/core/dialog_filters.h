#pragma once
// The file kinds of the shared open and save dialogs: a default extension and a filter in the
// "description|patterns|..." form, always ending with every file.

#include <string>
#include <string_view>

namespace quillon::host {

enum class DialogFileKind {
    Batch = 0,          // Open, Save As, backup import after loading, new items gallery
    Backup = 1,         // backup export and import
    DosProgram = 2,     // compile window
    PlugIn = 3,         // add/remove components window
    Text = 4,           // text display wizard
    WebPage = 5,        // HTML export
    FormattedText = 6,  // RTF export
};

inline constexpr std::string_view kAllFilesFilter = "Tous les fichiers (*.*)|*.*";

struct DialogFilters {
    std::string_view defaultExtension;  // without the dot: "bat"
    std::string filter;                 // the kind's filter followed by kAllFilesFilter
};

DialogFilters DialogFiltersFor(DialogFileKind kind);

}  // namespace quillon::host
