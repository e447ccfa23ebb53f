/*
 * Opens the configuration dialog from its menu action and carries out what was chosen.
 * LoadSettings fills state_ from the store, the dialog then edits that same object by reference,
 * and ApplyOk writes it out after OK. The shell entries are the exception: they are looked up at
 * each showing instead of being remembered.
 */
#include "config/config_commands.h"

#include <array>
#include <string>
#include <vector>

#include "app/core/frame_settings.h"
#include "codegen/core/codegen_settings.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/wide.h"
#include "run/core/run_settings.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::config {
namespace {

using Row = uikit::ActionRow<ConfigCommands>;

const Row kRows[] = {
    {"SoftConfig", "&Configurer...", "Gère les préférences de Quillon", ui::kNoShortCut, "Edition",
     &ConfigCommands::SoftConfig},
};

}  // namespace

// shellEntries_ reads options_ after the parameter has been moved into it, which works because
// options_ is declared before shellEntries_ in the class.
ConfigCommands::ConfigCommands(host::FeatureHost& host, ConfigOptions options)
    : host_(host), options_(std::move(options)), shellEntries_(options_.classesPath) {}

void ConfigCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<ConfigCommands>(actions, *this, kRows);
}

void ConfigCommands::LoadSettings() {
    // Missing values keep the boxes as designed (unticked).
    const settings::SettingsStore& store = host_.Settings();
    if (const auto sort = store.TryRead(codegen::kSortLabelsSetting))
        state_.sortLabels = *sort;
    if (const auto minimize = store.TryRead(run::kMinimizeSetting))
        state_.minimize = *minimize;
}

void ConfigCommands::SoftConfig() {
    std::array<bool, 4> installed{};
    // Position i stands for kShellEntries[i], and the dialog receives the array in that order; it
    // has 4 places, so a fifth entry would need a larger array.
    for (std::size_t i = 0; i < settings::kShellEntries.size(); ++i)
        installed[i] = shellEntries_.IsInstalled(settings::kShellEntries[i]);
    const editor::BatchEditor& editor = host_.Editor();
    TConfigure dialog(state_, host_.Settings(), installed, {editor.FontName(), editor.FontPoints()},
                      options_.chooseFont);
    if (dialog.ShowModal(host_.Owner()) == IDOK)
        ApplyOk();
    // Outside the test for OK because the boxes change state_ at each click, so a cancelled dialog
    // can leave new values too.
    if (options_.applySessionChoices)
        options_.applySessionChoices(state_.sortLabels, state_.minimize);
}

void ConfigCommands::ApplyOk() {
    // The print boxes wrote their values as they changed: the print feature takes them from there, the header
    // being set aside or given back as its box says.
    if (options_.applyPrintOptions)
        options_.applyPrintOptions();
    ApplyShellEntries();
    settings::SettingsStore& store = host_.Settings();
    store.Write(codegen::kSortLabelsSetting, state_.sortLabels);
    store.Write(run::kMinimizeSetting, state_.minimize);
    // The sample is current here because the dialog's OnOK copies it into state_ just before it
    // ends with IDOK.
    store.Write(app::kFontNameSetting, platform::Narrow(state_.sample.name));
    store.Write(app::kFontSizeSetting, state_.sample.points);
    host_.Editor().SetFont(state_.sample.name, state_.sample.points);
    if (options_.applyFont)
        options_.applyFont(state_.sample);
}

void ConfigCommands::ApplyShellEntries() {
    // The changes go to Apply in one call, which hands back the entries that failed, so one
    // refusal is known without hiding the others.
    std::vector<settings::ShellEntryChange> changes;
    for (const auto& [entry, wanted] : WantedShellEntries(state_.shell))
        changes.push_back({entry, wanted});
    const std::string programPath = platform::Narrow(platform::ModulePath().wstring());
    const std::string comSpecPath = platform::Narrow(platform::EnvironmentVariable(L"COMSPEC"));
    // Each refused entry is told on its own; the settings after them are written all the same.
    for (const settings::ShellEntryFailure& failure : shellEntries_.Apply(changes, programPath, comSpecPath))
        host_.Prompts().Message(ui::MessageKind::Warning,
                                ShellEntryFailureMessage(failure.entry, failure.installing, failure.reason),
                                ui::MessageButtons::Ok);
}

}  // namespace quillon::config
