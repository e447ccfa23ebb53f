#include "settings/settings_store.h"

#include "platform/registry.h"

namespace quillon::settings {
namespace {

using platform::RegistryKey;

}  // namespace

SettingsStore::SettingsStore(SettingsLocation location, HKEY root) : location_(std::move(location)), root_(root) {}

// Every key of the current user is opened with creation allowed.

std::optional<bool> SettingsStore::TryRead(const FlagSetting& setting) const {
    return RegistryKey::Create(root_, location_.settingsKeyPath).TryReadBool(setting.name);
}

std::optional<std::int32_t> SettingsStore::TryRead(const NumberSetting& setting) const {
    return RegistryKey::Create(root_, location_.settingsKeyPath).TryReadInteger(setting.name);
}

std::optional<std::string> SettingsStore::TryRead(const TextSetting& setting) const {
    return RegistryKey::Create(root_, location_.settingsKeyPath).TryReadString(setting.name);
}

bool SettingsStore::Read(const FlagSetting& setting) const {
    return TryRead(setting).value_or(setting.defaultValue);
}

std::int32_t SettingsStore::Read(const NumberSetting& setting) const {
    return TryRead(setting).value_or(setting.defaultValue);
}

std::string SettingsStore::Read(const TextSetting& setting) const {
    std::optional<std::string> value = TryRead(setting);
    return value ? std::move(*value) : std::string(setting.defaultValue);
}

bool SettingsStore::ReadOrCreate(const FlagSetting& setting) {
    return RegistryKey::Create(root_, location_.settingsKeyPath).ReadBoolOrCreate(setting.name, setting.defaultValue);
}

void SettingsStore::Write(const FlagSetting& setting, bool value) {
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteBool(setting.name, value);
}

void SettingsStore::Write(const NumberSetting& setting, std::int32_t value) {
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteInteger(setting.name, value);
}

void SettingsStore::Write(const TextSetting& setting, std::string_view value) {
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteString(setting.name, value);
}

void SettingsStore::WriteProductText(std::string_view name, std::string_view value) {
    RegistryKey::Create(root_, location_.productKeyPath).WriteString(name, value);
}

}  // namespace quillon::settings
