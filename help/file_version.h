#pragma once
// The "FileVersion" text of a program's version resource, as the French, Windows-1252 string table holds it.

#include <filesystem>
#include <optional>
#include <string>

namespace quillon::help {

// UTF-8; nothing when the file has no such resource, table or text.
std::optional<std::string> ReadFileVersion(const std::filesystem::path& file);

}  // namespace quillon::help
