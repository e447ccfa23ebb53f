#pragma once
// The settings of the current user in the registry, value by value. The key is opened for each operation and closed
// again, so a second instance reads what the first one wrote. Reading a value of the wrong type throws
// platform::RegistryError (WrongType); the operation stops there, as the general exception handling expects.

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/main_window_settings.h"
#include "app/core/settings_schema.h"

namespace quillon::appshell {

// Where the keys live below HKEY_CURRENT_USER; tests point it elsewhere.
struct SettingsLocation {
    std::string productKeyPath{app::kProductKeyPath};
    std::string settingsKeyPath{app::kSettingsKeyPath};
};

class SettingsStore {
public:
    explicit SettingsStore(SettingsLocation location = {}, HKEY root = HKEY_CURRENT_USER);
    const SettingsLocation& Location() const { return location_; }

    // Applies every value that exists over `settings`, in LoadSettings' order; a missing one leaves the field alone.
    // On a wrong type it throws with the earlier values already applied.
    void LoadSettings(app::MainWindowSettings& settings) const;
    // Writes the values SaveSettings owns, in its order: not the font, "SortLabels" or "Minimize".
    void SaveSettings(const app::MainWindowSettings& settings);

    // The first show of the main window: creates the print options and "preserveOldVer" with their defaults when
    // missing and reads them, reads "BatchParams", and writes the product version.
    app::FirstShowSettings ReadAtFirstShow();

    // One value of the settings key, for the features that own it. The OrCreate readers write the table's default
    // first when the value is missing; the others give the default without writing it.
    bool ReadFlagOrCreate(std::string_view name);
    bool ReadFlag(std::string_view name) const;
    std::int32_t ReadNumber(std::string_view name) const;
    std::string ReadText(std::string_view name) const;
    void WriteFlag(std::string_view name, bool value);
    void WriteNumber(std::string_view name, std::int32_t value);
    void WriteText(std::string_view name, std::string_view value);

private:
    SettingsLocation location_;
    HKEY root_;
};

}  // namespace quillon::appshell
