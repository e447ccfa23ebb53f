/*
 * Maps a file kind to the default extension and the filter string of a file dialog. KindFilterFor
 * picks the part that belongs to the kind, and DialogFiltersFor appends the all-files filter,
 * which therefore comes last whatever the kind.
 */
#include "host/core/dialog_filters.h"

#include <utility>

namespace quillon::host {
namespace {

struct KindFilter {
    std::string_view defaultExtension;
    std::string_view filter;  // ends with "|" so that the all-files filter follows directly
};

KindFilter KindFilterFor(DialogFileKind kind) {
    switch (kind) {
        case DialogFileKind::Batch:
            // Batch shares the return after the switch, which also serves a value outside the
            // enumeration, so every path returns a filter.
            break;
        case DialogFileKind::Backup:
            return {"bak", "Fichiers Backup (*.bak)|*.bak|"};
        case DialogFileKind::DosProgram:
            return {"com", "Application MS-DOS COM (*.com)|*.com|"};
        case DialogFileKind::PlugIn:
            return {"dll", "Plug-ins Quillon (*.dll)|*.dll|"};
        case DialogFileKind::Text:
            return {"txt", "Fichier texte (*.txt)|*.txt|"};
        case DialogFileKind::WebPage:
            return {"htm", "Page Web HTML (*.html;*.htm)|*.html;*.htm|"};
        case DialogFileKind::FormattedText:
            return {"rtf", "Fichier texte formaté (*.rtf)|*.rtf|"};
    }
    return {"bat", "Fichier Batch (*.bat)|*.bat|Fichiers de commande Windows NT (*.cmd)|*.cmd|"};
}

}  // namespace

DialogFilters DialogFiltersFor(DialogFileKind kind) {
    const KindFilter kindFilter = KindFilterFor(kind);
    std::string filter(kindFilter.filter);
    filter += kAllFilesFilter;
    // The extension can stay a view because it points at a string literal, which lives as long as
    // the program; the joined filter has to be an owned string.
    return {kindFilter.defaultExtension, std::move(filter)};
}

}  // namespace quillon::host
