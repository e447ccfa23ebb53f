#pragma once
// File dialog filters written as "description|patterns|description|patterns".

#include <string>
#include <string_view>
#include <vector>

namespace quillon::ui {

struct FileFilterEntry {
    std::string description;  // "Fichier Batch (*.bat)"
    std::string patterns;     // "*.bat" or "*.html;*.htm"
};

// A trailing "|" is allowed; a description without patterns is dropped.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);

}  // namespace quillon::ui
