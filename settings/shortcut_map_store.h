#pragma once
// The user's keyboard shortcuts: one text value per command, named after the command, in the subkey "Shortcuts 6"
// of the settings key. Read and applied when the main window is created, written back in full when it goes.

#include <windows.h>

#include <string>

#include "uikit/action_list.h"

namespace quillon::settings {

inline constexpr char kShortcutsSubkey[] = "Shortcuts 6";

class ShortcutMapStore {
public:
    // `settingsKeyPath` below `root`; the shortcuts live in its subkey "Shortcuts 6".
    ShortcutMapStore(std::string settingsKeyPath, HKEY root = HKEY_CURRENT_USER);

    // Gives every command that has a stored value the shortcut that value names («Maj+Ctrl+X»); an empty or unknown
    // text removes the command's shortcut. Commands without a value, and everything when the key is missing, keep
    // their own.
    void LoadAndApply(uikit::ActionList& actions) const;
    // Writes the shortcut text of every command, the empty text for those without one.
    void Save(const uikit::ActionList& actions) const;

private:
    std::string keyPath_;
    HKEY root_;
};

}  // namespace quillon::settings
