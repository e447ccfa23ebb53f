/*
 * Hands verbs and paths to the shell; ShellOpen and ShellExplore differ in the verb they pass to
 * Execute.
 */
#include "platform/shell.h"

#include <shlobj.h>

namespace quillon::platform {

namespace {

ShellResult Execute(const wchar_t* verb, const wchar_t* target, HWND owner, int showCommand) {
    const HINSTANCE result = ::ShellExecuteW(owner, verb, target, nullptr, nullptr, showCommand);
    // The HINSTANCE is a status number, not a module, hence the cast. Failure is returned, not
    // thrown.
    return ShellResult{reinterpret_cast<INT_PTR>(result)};
}

}  // namespace

ShellResult ShellOpen(const std::wstring& target, HWND owner, int showCommand) {
    return Execute(L"open", target.c_str(), owner, showCommand);
}

ShellResult ShellExplore(const std::filesystem::path& folder, HWND owner, int showCommand) {
    return Execute(L"explore", folder.c_str(), owner, showCommand);
}

void AddToRecentDocuments(const std::filesystem::path& path) {
    ::SHAddToRecentDocs(SHARD_PATHW, path.c_str());
}

}  // namespace quillon::platform
