#pragma once
// The shell's verbs and its list of recent documents. The shell may load extensions that need COM: the thread
// that calls these should have initialised it (CoInitializeEx, apartment-threaded), as the shell documents.

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <string>

namespace quillon::platform {

struct ShellResult {
    // ShellExecuteW's answer as a number: greater than 32 for success, otherwise an error code (SE_ERR_ and
    // ERROR_ values) that callers may compare as they were used to.
    INT_PTR code = 0;

    bool Succeeded() const { return code > 32; }
};

// Opens a document, a folder or an address with the program the shell associates with it.
ShellResult ShellOpen(const std::wstring& target, HWND owner = nullptr, int showCommand = SW_SHOWNORMAL);
// Opens `folder` in the system's file explorer.
ShellResult ShellExplore(const std::filesystem::path& folder, HWND owner = nullptr, int showCommand = SW_SHOWNORMAL);
// Adds `path` to the shell's recent documents.
void AddToRecentDocuments(const std::filesystem::path& path);

}  // namespace quillon::platform
