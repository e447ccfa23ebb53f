/*
 * Cuts a shown line at its first two tabs. The columns are views into the caller's text, which
 * must outlive them.
 */
#include "core/completion/completion_entry.h"

namespace quillon::completion {

ShownColumns SplitShownLine(std::string_view shownLine) {
    ShownColumns columns;
    const std::size_t firstTab = shownLine.find('\t');
    columns.category = shownLine.substr(0, firstTab);
    // Without this return, npos + 1 would wrap to 0 and repeat the category as shown form.
    if (firstTab == std::string_view::npos)
        return columns;
    const std::string_view rest = shownLine.substr(firstTab + 1);
    const std::size_t secondTab = rest.find('\t');
    columns.shownForm = rest.substr(0, secondTab);
    if (secondTab != std::string_view::npos)
        columns.description = rest.substr(secondTab + 1);
    return columns;
}

}  // namespace quillon::completion
