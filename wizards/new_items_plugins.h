#pragma once
// The environment's plug-in folder, looked over each time the new items gallery opens: every "*.dll" of "Plugins"
// is loaded and must export InitializePlugin. What a plug-in then offers is not settled yet, so the function is
// only looked up, never called. The libraries stay loaded as long as the list holding them.

#include <filesystem>
#include <vector>

#include "platform/dynamic_library.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::wizards {

inline constexpr char kPluginEntryPoint[] = "InitializePlugin";

// Creates the folder when it is missing. A library that cannot be loaded, or has no InitializePlugin, is reported
// by name and skipped; the others go on.
void ScanPluginFolder(const std::filesystem::path& folder,
                      ui::Prompts& prompts,
                      std::vector<platform::DynamicLibrary>& loaded);

}  // namespace quillon::wizards
