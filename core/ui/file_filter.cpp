/*
 * Splits the filter at its bars into views, then copies them out in pairs.
 */
#include "core/ui/file_filter.h"

namespace quillon::ui {

std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter) {
    std::vector<std::string_view> parts;
    while (!filter.empty()) {
        const auto bar = filter.find('|');
        parts.push_back(filter.substr(0, bar));
        // Without this exit, npos + 1 would wrap to 0 and the loop would never end.
        if (bar == std::string_view::npos)
            break;
        filter.remove_prefix(bar + 1);
    }
    std::vector<FileFilterEntry> entries;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i + 1].empty())
            continue;
        entries.push_back({std::string(parts[i]), std::string(parts[i + 1])});
    }
    return entries;
}

}  // namespace quillon::ui
