#pragma once
// The system's open, save and folder dialogs, from the requests of the prompts seam.

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/ui/prompts.h"

namespace quillon::uikit {

// The chosen file, or nothing when cancelled. The current folder of the process is left alone.
std::optional<std::filesystem::path> ShowOpenFileDialog(HWND owner, const ui::FileDialogRequest& request);
std::optional<std::filesystem::path> ShowSaveFileDialog(HWND owner, const ui::FileDialogRequest& request);

// File-system folders only. `initialFolder` is preselected when it names an existing folder. The system's
// critical-error boxes (an empty drive) are suppressed while the browser is open.
std::optional<std::filesystem::path> ShowFolderPicker(HWND owner,
                                                      std::string_view title,
                                                      const std::filesystem::path& initialFolder);

}  // namespace quillon::uikit
