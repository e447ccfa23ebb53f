/*
 * Reads and writes single registry values and turns registry errors into ordinary results. Typed
 * reads go through TryReadValue, which opens the key, runs the typed reader and gives nothing on
 * failure; Read then puts the default in its place. Typed writes go through WriteValue, which
 * opens or creates the key and reports only the first failure. ReadOrCreate joins both paths. No
 * key stays open between calls: the store keeps only the location, the root, the handler and the
 * failure flag.
 */
#include "settings/settings_store.h"

#include <utility>

#include "platform/registry.h"

namespace quillon::settings {

using platform::RegistryError;
using platform::RegistryKey;

SettingsStore::SettingsStore(SettingsLocation location, HKEY root) : location_(std::move(location)), root_(root) {}

// Every key of the current user is opened with creation allowed; a key that refuses writing is still read.
std::optional<RegistryKey> SettingsStore::OpenForReading() const {
    try {
        return RegistryKey::Create(root_, location_.settingsKeyPath);
    } catch (const RegistryError&) {
    }
    // Reached when opening with creation failed; a second failure is reported as no key, so
    // callers need one test only.
    try {
        return RegistryKey::TryOpen(root_, location_.settingsKeyPath);
    } catch (const RegistryError&) {
        return std::nullopt;
    }
}

template <typename T, typename Reader>
std::optional<T> SettingsStore::TryReadValue(std::string_view name, Reader read) const {
    const std::optional<RegistryKey> key = OpenForReading();
    if (!key)
        return std::nullopt;
    try {
        return read(*key, name);
    } catch (const RegistryError&) {
        return std::nullopt;  // of another type, or unreadable: as if it were missing
    }
}

// Tells a value that is missing from one that TryRead could not deliver: both read as nothing, but
// only the first may be created by ReadOrCreate.
bool SettingsStore::HoldsValue(std::string_view name) const {
    const std::optional<RegistryKey> key = OpenForReading();
    if (!key)
        return false;
    try {
        return key->ValueExists(name);
    } catch (const RegistryError&) {
        return true;  // something is there that cannot be read: leave it alone
    }
}

template <typename Writer>
void SettingsStore::WriteValue(const std::string& keyPath, Writer write) {
    try {
        RegistryKey key = RegistryKey::Create(root_, keyPath);
        write(key);
    } catch (const RegistryError&) {
        if (writeFailed_)
            return;
        // Set before the handler runs, so a refused write made from inside the handler returns
        // above and cannot call it again.
        writeFailed_ = true;
        if (onWriteFailure_)
            onWriteFailure_();
    }
}

std::optional<bool> SettingsStore::TryRead(const FlagSetting& setting) const {
    return TryReadValue<bool>(setting.name,
                              [](const RegistryKey& key, std::string_view name) { return key.TryReadBool(name); });
}

std::optional<std::int32_t> SettingsStore::TryRead(const NumberSetting& setting) const {
    return TryReadValue<std::int32_t>(
        setting.name, [](const RegistryKey& key, std::string_view name) { return key.TryReadInteger(name); });
}

std::optional<std::string> SettingsStore::TryRead(const TextSetting& setting) const {
    return TryReadValue<std::string>(
        setting.name, [](const RegistryKey& key, std::string_view name) { return key.TryReadString(name); });
}

bool SettingsStore::Read(const FlagSetting& setting) const {
    return TryRead(setting).value_or(setting.defaultValue);
}

std::int32_t SettingsStore::Read(const NumberSetting& setting) const {
    return TryRead(setting).value_or(setting.defaultValue);
}

std::string SettingsStore::Read(const TextSetting& setting) const {
    std::optional<std::string> value = TryRead(setting);
    // The default is a view, so it is copied into a string the caller owns.
    return value ? std::move(*value) : std::string(setting.defaultValue);
}

bool SettingsStore::ReadOrCreate(const FlagSetting& setting) {
    if (const std::optional<bool> value = TryRead(setting))
        return *value;
    // A text stored under this name, for example, makes TryRead return nothing but HoldsValue
    // true: the default is returned and the text stays.
    if (!HoldsValue(setting.name))
        Write(setting, setting.defaultValue);
    return setting.defaultValue;
}

void SettingsStore::Write(const FlagSetting& setting, bool value) {
    WriteValue(location_.settingsKeyPath, [&](RegistryKey& key) { key.WriteBool(setting.name, value); });
}

void SettingsStore::Write(const NumberSetting& setting, std::int32_t value) {
    WriteValue(location_.settingsKeyPath, [&](RegistryKey& key) { key.WriteInteger(setting.name, value); });
}

void SettingsStore::Write(const TextSetting& setting, std::string_view value) {
    WriteValue(location_.settingsKeyPath, [&](RegistryKey& key) { key.WriteString(setting.name, value); });
}

void SettingsStore::WriteProductText(std::string_view name, std::string_view value) {
    WriteValue(location_.productKeyPath, [&](RegistryKey& key) { key.WriteString(name, value); });
}

}  // namespace quillon::settings
