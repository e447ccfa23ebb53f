#pragma once
// "&Configurer...": the configuration dialog, shown modally. Its boxes outlive each showing; OK then applies the
// print options, installs or removes the shell entries (telling the user of each that fails), writes the label
// sorting, the minimising and the font, and gives the font to the editor.

#include <functional>
#include <string>

#include "config/configure_dialog.h"
#include "host/feature.h"
#include "settings/shell_entry_store.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::config {

struct ConfigOptions {
    // The print feature reads its options again from the settings.
    std::function<void()> applyPrintOptions;
    // Where the shell entries live, below HKEY_CURRENT_USER; tests point it elsewhere.
    std::string classesPath = settings::kUserClassesPath;
    FontChooser chooseFont = ChooseFixedPitchFont;
    // The label sorting and the minimising as the boxes were left, after OK or Annuler: the other features read
    // them for the rest of the session, while the settings keep what OK wrote.
    std::function<void(bool sortLabels, bool minimize)> applySessionChoices;
    // The font chosen, after OK, for the windows besides the editor that show code in it.
    std::function<void(const SampleFont& font)> applyFont;
};

class ConfigCommands : public host::Feature {
public:
    ConfigCommands(host::FeatureHost& host, ConfigOptions options);

    void DeclareActions(uikit::ActionList& actions) override;
    void LoadSettings() override;

    void SoftConfig();

private:
    void ApplyOk();
    void ApplyShellEntries();

    host::FeatureHost& host_;
    ConfigOptions options_;
    settings::ShellEntryStore shellEntries_;
    ConfigState state_;
};

}  // namespace quillon::config
