#pragma once
// A file that did not exist before: created exclusively (CREATE_NEW), so that nothing of the same name, whoever made
// it, is ever truncated or written over.

#include <filesystem>
#include <string_view>

namespace quillon::platform {

// Creates `path` with `bytes` as its whole content. False, without touching anything, when something of that name
// exists already. Other failures throw SystemError; a file created but not fully written is removed again.
bool CreateNewFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quillon::platform
