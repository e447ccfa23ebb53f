#pragma once
// The settings of the current user in the registry, value by value, each named by its descriptor. The key is opened
// for each operation and closed again, so a second instance reads what the first one wrote. Reading a value of the
// wrong type throws platform::RegistryError (WrongType); the operation stops there, as the general exception
// handling expects.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/core/setting.h"

namespace quillon::settings {

// Where the keys live below HKEY_CURRENT_USER; tests point it elsewhere.
struct SettingsLocation {
    std::string productKeyPath{kProductKeyPath};
    std::string settingsKeyPath{kSettingsKeyPath};
};

class SettingsStore {
public:
    explicit SettingsStore(SettingsLocation location = {}, HKEY root = HKEY_CURRENT_USER);
    const SettingsLocation& Location() const { return location_; }

    // The stored value, or nothing when it is missing.
    std::optional<bool> TryRead(const FlagSetting& setting) const;
    std::optional<std::int32_t> TryRead(const NumberSetting& setting) const;
    std::optional<std::string> TryRead(const TextSetting& setting) const;
    // The stored value, or the default when it is missing (not written).
    bool Read(const FlagSetting& setting) const;
    std::int32_t Read(const NumberSetting& setting) const;
    std::string Read(const TextSetting& setting) const;
    // The stored value; a missing one is created with the default first.
    bool ReadOrCreate(const FlagSetting& setting);

    void Write(const FlagSetting& setting, bool value);
    void Write(const NumberSetting& setting, std::int32_t value);
    void Write(const TextSetting& setting, std::string_view value);

    // A value of the product key, next to the settings key.
    void WriteProductText(std::string_view name, std::string_view value);

private:
    SettingsLocation location_;
    HKEY root_;
};

}  // namespace quillon::settings
