/*
 * Keeps shell menu entries in the registry: a key below classesPath_ has the menu text as its
 * default value, and a subkey has the command line as its own. Apply runs a list of changes
 * through Install and Remove, and IsInstalled judges an entry by its command line alone.
 */
#include "appshell/shell_entry_store.h"

#include <optional>
#include <utility>

#include "platform/registry.h"

namespace quillon::appshell {

using platform::RegistryKey;

ShellEntryStore::ShellEntryStore(std::string classesPath, HKEY root)
    : classesPath_(std::move(classesPath)), root_(root) {}

std::string ShellEntryStore::EntryPath(app::ShellEntry entry) const {
    std::string path = classesPath_;
    path += '\\';
    path += app::DefinitionOf(entry).keyPath;
    return path;
}

bool ShellEntryStore::IsInstalled(app::ShellEntry entry) const {
    const std::string commandPath = EntryPath(entry) + "\\" + std::string(app::kShellCommandSubkey);
    const std::optional<RegistryKey> command = RegistryKey::TryOpen(root_, commandPath);
    // A key with a menu text but no command subkey counts as not installed, and so does an empty
    // command line.
    if (!command)
        return false;
    try {
        const std::optional<std::string> commandLine = command->TryReadString("");
        return commandLine && !commandLine->empty();
    } catch (const platform::RegistryError&) {
        return false;  // a default value that is not a text is no command line
    }
}

void ShellEntryStore::Install(app::ShellEntry entry, const std::string& programPath, const std::string& comSpecPath) {
    // The text goes in before the command, so a throw in between leaves a fresh entry that
    // IsInstalled still reports as absent.
    RegistryKey key = RegistryKey::Create(root_, EntryPath(entry));
    key.WriteString("", app::DefinitionOf(entry).menuText);
    RegistryKey::Create(key.Handle(), app::kShellCommandSubkey)
        .WriteString("", app::ShellEntryCommandLine(entry, programPath, comSpecPath));
}

void ShellEntryStore::Remove(app::ShellEntry entry) {
    const std::string path = EntryPath(entry);
    // Child before parent: Windows' RegDeleteKey refuses a key that still has subkeys.
    RegistryKey::Delete(root_, path + "\\" + std::string(app::kShellCommandSubkey));
    RegistryKey::Delete(root_, path);
}

std::vector<ShellEntryFailure> ShellEntryStore::Apply(const std::vector<ShellEntryChange>& changes,
                                                      const std::string& programPath,
                                                      const std::string& comSpecPath) {
    std::vector<ShellEntryFailure> failures;
    for (const ShellEntryChange& change : changes) {
        // The try sits inside the loop, so one failed change does not stop those after it.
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

}  // namespace quillon::appshell
