/*
 * Converts the gallery's remembered paths between file bytes and a list, and derives the name
 * shown for each. Writing a list and reading it back gives the same paths as long as none is empty
 * or contains a line break.
 */
#include "wizards/core/new_items_resources.h"

namespace quillon::wizards {

std::vector<std::string> ReadUserResources(std::string_view fileBytes) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < fileBytes.size()) {
        std::size_t end = fileBytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = fileBytes.size();
        // An empty line has start equal to end and adds nothing.
        if (end > start)
            paths.emplace_back(fileBytes.substr(start, end - start));
        start = end + 1;
        // Skips the LF of a CR LF pair; the bounds test on start covers a file ending in a lone
        // CR.
        if (end < fileBytes.size() && fileBytes[end] == '\r' && start < fileBytes.size() && fileBytes[start] == '\n')
            ++start;
    }
    return paths;
}

std::string WriteUserResources(const std::vector<std::string>& paths) {
    std::string bytes;
    for (const std::string& path : paths) {
        bytes += path;
        bytes += "\r\n";
    }
    return bytes;
}

std::string_view UserResourceCaption(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/:");
    // "C:\BAT\a.bat" gives "a.bat". The result is a view into the caller's path and lives no
    // longer than it.
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace quillon::wizards
