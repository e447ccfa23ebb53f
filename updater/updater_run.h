#pragma once
// The updater from its first argument to its end: the "/info" box, the settings file and its checks, then the
// window and its message loop. Every way out returns 0, the exit code the environment waiting for it expects.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quillon::updater {

struct UpdaterEnvironment {
    std::filesystem::path programFolder;  // where the settings file is looked for
    std::u16string firstArgument;         // empty when none
    std::filesystem::path tempFolder;     // where the manifest and the answer's header are stored
    // Hands a web address to the shell; tests watch it instead.
    std::function<void(HWND owner, const std::wstring& address)> openAddress;
};

// The updater's real surroundings: the folder of the running program, the user's temporary folder, the shell.
UpdaterEnvironment ProgramEnvironment(std::u16string firstArgument);

int RunUpdater(const UpdaterEnvironment& environment);

}  // namespace quillon::updater
