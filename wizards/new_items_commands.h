#pragma once
// The commands that start a new document from something ready-made: the new items gallery ("&Autres..."), the new
// batch wizard, and the short name converter of the "&Assistants" menu. The wizards' fields and the gallery's page
// live here, so that they keep their values from one opening to the next.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/feature.h"
#include "platform/dynamic_library.h"
#include "wizards/new_batch_window.h"
#include "wizards/new_items_window.h"
#include "wizards/short_name_window.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::wizards {

class NewItemsCommands : public host::Feature {
public:
    // Opens a user's file as the document itself, as File > Open does (read-only check, recent files).
    using OpenOriginal = std::function<void(const std::filesystem::path&)>;

    // "persolist.dat" and the "Plugins" folder live in `programFolder`. Without `openOriginal`, the file is loaded
    // under its own name through the host.
    NewItemsCommands(host::FeatureHost& host, std::filesystem::path programFolder, OpenOriginal openOriginal = {});

    void DeclareActions(uikit::ActionList& actions) override;

    void FileOthersExecute();
    void WizardNewBatchExecute();
    void WizardConvertExecute();

    std::size_t LoadedPluginCount() const { return plugins_.size(); }

private:
    // Shows the new batch wizard over `owner`; on "&Créer", after the save prompt, its text becomes a new untitled
    // document.
    void RunNewBatchWizard(HWND owner);
    // The save prompt, then an empty untitled document. False when the user kept the old one.
    bool StartNewDocument();
    ChoiceOutcome Choose(HWND gallery, NewItemsPage page, int index, const std::vector<std::string>& paths);
    ChoiceOutcome OpenUserResource(const std::string& path);

    host::FeatureHost& host_;
    std::filesystem::path programFolder_;
    OpenOriginal openOriginal_;
    ShortNameFields shortNameFields_;
    NewBatchForm newBatchForm_;
    NewItemsState galleryState_;
    std::vector<platform::DynamicLibrary> plugins_;
};

}  // namespace quillon::wizards
