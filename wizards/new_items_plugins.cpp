/*
 * Loads the DLLs of one folder into the caller's list, with a message for each one that fails to
 * load or lacks the entry point; a bad file does not stop the scan.
 */
#include "wizards/new_items_plugins.h"

#include <windows.h>

#include <string>

#include "core/ui/prompts.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "platform/wide.h"

namespace quillon::wizards {
namespace {

std::string Quoted(const std::wstring& name) {
    return "\"" + platform::Narrow(name) + "\"";
}

}  // namespace

void ScanPluginFolder(const std::filesystem::path& folder,
                      ui::Prompts& prompts,
                      std::vector<platform::DynamicLibrary>& loaded) {
    // CreateDirectoryW makes only the last folder of the path, so the parent must already exist.
    if (!platform::FolderExists(folder) && !::CreateDirectoryW(folder.c_str(), nullptr)) {
        prompts.Message(ui::MessageKind::Error, "Impossible d'établir la liste des plug-ins.", ui::MessageButtons::Ok);
        return;
    }
    WIN32_FIND_DATAW found{};
    const platform::FindHandle search(::FindFirstFileW((folder / L"*.dll").c_str(), &found));
    // Finding no DLL, as in a folder just created, is an ordinary case and shows no message.
    if (!search)
        return;
    do {
        // In a do-while, `continue` jumps to the condition, so FindNextFileW still moves on to the
        // next file.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const std::wstring name = found.cFileName;
        // A library that cannot be loaded is no reason to keep the gallery closed: it is named and left out.
        const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        platform::DynamicLibrary library(folder / name);
        ::SetErrorMode(oldMode);
        if (!library.IsLoaded()) {
            prompts.Message(ui::MessageKind::Warning,
                            "Impossible de charger la DLL " + Quoted(name) + ". Ce plug-in est ignoré.",
                            ui::MessageButtons::Ok);
            continue;
        }
        // Looked up before the move below, after which `library` must not be relied on; the
        // message can wait, as it needs just the name.
        const bool hasEntryPoint = library.Export<void()>(kPluginEntryPoint) != nullptr;
        loaded.push_back(std::move(library));
        if (!hasEntryPoint) {
            prompts.Message(
                ui::MessageKind::Error,
                "Impossible de charger le plug-in " + Quoted(name) + ". Methode InitializePlugin non trouvée.",
                ui::MessageButtons::Ok);
        }
    } while (::FindNextFileW(search.get(), &found));
}

}  // namespace quillon::wizards
