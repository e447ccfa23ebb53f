#pragma once
// Installs and removes the Explorer context-menu entries for the current user, below
// HKEY_CURRENT_USER\Software\Classes: they show in HKEY_CLASSES_ROOT for that user and need no administrator
// rights. A failure is returned, not thrown, so that the configuration dialog can report it and still save the
// other settings.

#include <windows.h>

#include <string>
#include <vector>

#include "settings/core/shell_entries.h"

namespace quillon::settings {

inline constexpr const char* kUserClassesPath = "Software\\Classes";

struct ShellEntryChange {
    ShellEntry entry;
    bool installed;  // the wanted state: written when true, removed when false
};

struct ShellEntryFailure {
    ShellEntry entry;
    bool installing;
    std::string reason;  // the system's message, for the error box
};

class ShellEntryStore {
public:
    // `classesPath` is the classes key below `root`; tests point it elsewhere.
    explicit ShellEntryStore(std::string classesPath = kUserClassesPath, HKEY root = HKEY_CURRENT_USER);

    // Installed when the default value of the entry's "command" subkey is a non-empty text. Never creates a key.
    bool IsInstalled(ShellEntry entry) const;

    // Writes or removes each entry in turn, going on after a failure; returns the entries that failed.
    std::vector<ShellEntryFailure> Apply(const std::vector<ShellEntryChange>& changes,
                                         const std::string& programPath,
                                         const std::string& comSpecPath);

private:
    std::string EntryPath(ShellEntry entry) const;
    void Install(ShellEntry entry, const std::string& programPath, const std::string& comSpecPath);
    void Remove(ShellEntry entry);

    std::string classesPath_;
    HKEY root_;
};

}  // namespace quillon::settings
