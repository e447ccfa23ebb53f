/*
 * Keeps the context-menu entries in the registry under the classes path. Apply walks the wanted
 * changes, sends each to Install or Remove and collects the failures; IsInstalled reads the state
 * back from the command subkey alone. EntryPath gives all of them the same key, and the texts come
 * from DefinitionOf and ShellEntryCommandLine.
 */
#include "settings/shell_entry_store.h"

#include <optional>
#include <utility>

#include "platform/registry.h"

namespace quillon::settings {

using platform::RegistryKey;

ShellEntryStore::ShellEntryStore(std::string classesPath, HKEY root)
    : classesPath_(std::move(classesPath)), root_(root) {}

// With the default classes path, EditWithQuillon gives Software\Classes\BatFile\Shell\QLEdit.
std::string ShellEntryStore::EntryPath(ShellEntry entry) const {
    std::string path = classesPath_;
    path += '\\';
    path += DefinitionOf(entry).keyPath;
    return path;
}

bool ShellEntryStore::IsInstalled(ShellEntry entry) const {
    const std::string commandPath = EntryPath(entry) + "\\" + std::string(kShellCommandSubkey);
    const std::optional<RegistryKey> command = RegistryKey::TryOpen(root_, commandPath);
    if (!command)
        return false;
    try {
        const std::optional<std::string> commandLine = command->TryReadString("");
        return commandLine && !commandLine->empty();
    } catch (const platform::RegistryError&) {
        return false;  // a default value that is not a text is no command line
    }
}

void ShellEntryStore::Install(ShellEntry entry, const std::string& programPath, const std::string& comSpecPath) {
    RegistryKey key = RegistryKey::Create(root_, EntryPath(entry));
    key.WriteString("", DefinitionOf(entry).menuText);
    // Created below the open entry key, so its path is relative; the empty name stands for the
    // key's default value.
    RegistryKey::Create(key.Handle(), kShellCommandSubkey)
        .WriteString("", ShellEntryCommandLine(entry, programPath, comSpecPath));
}

void ShellEntryStore::Remove(ShellEntry entry) {
    const std::string path = EntryPath(entry);
    // The subkey goes first: the Windows call RegDeleteKey refuses a key that still has subkeys.
    RegistryKey::Delete(root_, path + "\\" + std::string(kShellCommandSubkey));
    RegistryKey::Delete(root_, path);
}

std::vector<ShellEntryFailure> ShellEntryStore::Apply(const std::vector<ShellEntryChange>& changes,
                                                      const std::string& programPath,
                                                      const std::string& comSpecPath) {
    std::vector<ShellEntryFailure> failures;
    for (const ShellEntryChange& change : changes) {
        // The try sits inside the loop, so one refused entry does not stop those after it.
        try {
            if (change.installed)
                Install(change.entry, programPath, comSpecPath);
            else
                Remove(change.entry);
        } catch (const platform::SystemError& error) {
            failures.push_back({change.entry, change.installed, error.what()});
        }
    }
    return failures;
}

}  // namespace quillon::settings
