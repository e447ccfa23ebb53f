#pragma once
// The Explorer context-menu entries the configuration dialog installs: three on batch files (edit, run line by
// line, compile) and one on folders (a command interpreter opened there). Each entry is a key whose default value is
// the menu text, with a subkey "command" whose default value is the command line. Texts are UTF-8.

#include <array>
#include <string>
#include <string_view>

namespace quillon::settings {

enum class ShellEntry { EditWithQuillon, StepByStep, Compile, DosEnvironment };

inline constexpr std::array<ShellEntry, 4> kShellEntries{ShellEntry::EditWithQuillon, ShellEntry::StepByStep,
                                                         ShellEntry::Compile, ShellEntry::DosEnvironment};

inline constexpr std::string_view kShellCommandSubkey = "command";

struct ShellEntryDefinition {
    std::string_view keyPath;   // below the classes root: "BatFile\Shell\QLEdit"
    std::string_view menuText;  // "Editer avec Qu&illon"
};

ShellEntryDefinition DefinitionOf(ShellEntry entry);

// The command line of an entry: the program in quotes, the entry's switch, then "%1" in quotes. The folder entry
// starts `comSpecPath` (the command interpreter) instead of `programPath`.
std::string ShellEntryCommandLine(ShellEntry entry, std::string_view programPath, std::string_view comSpecPath);

}  // namespace quillon::settings
