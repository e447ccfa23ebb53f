/*
 * Maps each context-menu entry to its registry key, its menu text and the command line Explorer
 * runs, as plain text without touching the registry.
 */
#include "settings/core/shell_entries.h"

namespace quillon::settings {

ShellEntryDefinition DefinitionOf(ShellEntry entry) {
    switch (entry) {
        case ShellEntry::EditWithQuillon:
            return {"BatFile\\Shell\\QLEdit", "Editer avec Qu&illon"};
        case ShellEntry::StepByStep:
            return {"BatFile\\Shell\\QLSbyS", "&Test Pas à Pas"};
        case ShellEntry::Compile:
            return {"BatFile\\Shell\\QLComp", "Compile&r"};
        case ShellEntry::DosEnvironment:
            break;
    }
    // The folder entry is returned after the switch, so that every path through the function
    // returns a value.
    return {"Directory\\Shell\\Norvane", "&Environnement DOS"};
}

std::string ShellEntryCommandLine(ShellEntry entry, std::string_view programPath, std::string_view comSpecPath) {
    std::string_view program = programPath;
    // The tail's first quote closes the one opened before the program: Compile with C:\Q\q.exe
    // gives "C:\Q\q.exe" -c "%1".
    std::string_view tail = "\" \"%1\"";
    switch (entry) {
        case ShellEntry::EditWithQuillon:
            break;
        case ShellEntry::StepByStep:
            tail = "\" -s \"%1\"";
            break;
        case ShellEntry::Compile:
            tail = "\" -c \"%1\"";
            break;
        case ShellEntry::DosEnvironment:
            program = comSpecPath;
            tail = "\" /K cd \"%1\"";
            break;
    }
    std::string commandLine = "\"";
    commandLine += program;
    commandLine += tail;
    return commandLine;
}

}  // namespace quillon::settings
