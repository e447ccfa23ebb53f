#pragma once
// The settings of the current user in the registry, value by value, each named by its descriptor. The key is opened
// for each operation and closed again, so a second instance reads what the first one wrote.
// Settings never stop the program: a value of the wrong type reads as missing, a key that cannot be opened reads as
// empty, and a write the registry refuses is skipped; the first refused write is handed to the failure handler.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "settings/core/setting.h"

namespace quillon::platform {
class RegistryKey;
}

namespace quillon::settings {

// Where the keys live below HKEY_CURRENT_USER; tests point it elsewhere.
struct SettingsLocation {
    std::string productKeyPath{kProductKeyPath};
    std::string settingsKeyPath{kSettingsKeyPath};
};

class SettingsStore {
public:
    using WriteFailureHandler = std::function<void()>;

    explicit SettingsStore(SettingsLocation location = {}, HKEY root = HKEY_CURRENT_USER);
    const SettingsLocation& Location() const { return location_; }

    // Called once, at the first write the registry refuses; the later ones are skipped silently.
    void SetWriteFailureHandler(WriteFailureHandler handler) { onWriteFailure_ = std::move(handler); }

    // The stored value, or nothing when it is missing or of another type.
    std::optional<bool> TryRead(const FlagSetting& setting) const;
    std::optional<std::int32_t> TryRead(const NumberSetting& setting) const;
    std::optional<std::string> TryRead(const TextSetting& setting) const;
    // The stored value, or the default when it is missing or of another type (nothing is written).
    bool Read(const FlagSetting& setting) const;
    std::int32_t Read(const NumberSetting& setting) const;
    std::string Read(const TextSetting& setting) const;
    // The stored value; a missing one is created with the default first. A value of another type gives the default
    // and is left as it is: it may belong to another version of the program, and the default costs nothing to
    // give again.
    bool ReadOrCreate(const FlagSetting& setting);

    void Write(const FlagSetting& setting, bool value);
    void Write(const NumberSetting& setting, std::int32_t value);
    void Write(const TextSetting& setting, std::string_view value);

    // A value of the product key, next to the settings key.
    void WriteProductText(std::string_view name, std::string_view value);

private:
    std::optional<platform::RegistryKey> OpenForReading() const;
    template <typename T, typename Reader>
    std::optional<T> TryReadValue(std::string_view name, Reader read) const;
    bool HoldsValue(std::string_view name) const;
    template <typename Writer>
    void WriteValue(const std::string& keyPath, Writer write);

    SettingsLocation location_;
    HKEY root_;
    WriteFailureHandler onWriteFailure_;
    bool writeFailed_ = false;
};

}  // namespace quillon::settings
