/*
 * Keeps the program's settings as registry values under a root key and the paths of a
 * SettingsLocation. Nothing is cached: each call opens the key again, so a read sees what was last
 * written. Missing values are handled in three ways: LoadSettings leaves the caller's field alone,
 * ReadFlag, ReadNumber and ReadText return the default from the settings table, and the flag reads
 * of ReadAtFirstShow and ReadFlagOrCreate go through ReadBoolOrCreate with that default. The
 * methods that take a setting's name check it against the table first or throw.
 */
#include "appshell/settings_store.h"

#include <optional>
#include <stdexcept>
#include <variant>

#include "platform/registry.h"

namespace quillon::appshell {
namespace {

using platform::RegistryKey;

// An unknown name or a wrong type is a programming error, hence logic_error rather than a
// fallback: a flag asked for as a number throws even though the name exists.
const app::SettingDefinition& Definition(std::string_view name, app::SettingType type) {
    const app::SettingDefinition* definition = app::FindSetting(name);
    if (definition == nullptr || definition->Type() != type)
        throw std::logic_error("not a setting of that type: " + std::string(name));
    return *definition;
}

// T has to be the type the default is held in for that kind of setting, or std::get throws. The
// pairs used here are bool with Flag, std::int32_t with Number and std::string_view with Text.
template <typename T>
T DefaultOf(std::string_view name, app::SettingType type) {
    return std::get<T>(Definition(name, type).defaultValue);
}

// Without a stored value the field keeps what it held, so the caller's starting value acts as the
// default.
void ApplyFlag(const RegistryKey& key, std::string_view name, bool& field) {
    if (const std::optional<bool> value = key.TryReadBool(name))
        field = *value;
}

}  // namespace

// Only remembers where the settings are; no key is opened until a method needs one.
SettingsStore::SettingsStore(SettingsLocation location, HKEY root) : location_(std::move(location)), root_(root) {}

// Fill the settings with their defaults before the call, since absent values change nothing. The
// names used here are not checked against the settings table.
void SettingsStore::LoadSettings(app::MainWindowSettings& settings) const {
    // Every key of the current user is opened with creation allowed.
    const RegistryKey key = RegistryKey::Create(root_, location_.settingsKeyPath);
    ApplyFlag(key, "AutoReplace", settings.autoReplace);
    ApplyFlag(key, "NoEcho", settings.noEcho);
    if (auto value = key.TryReadString("RunLineParam"))
        settings.runLineParameters = std::move(*value);
    ApplyFlag(key, "SortLabels", settings.sortLabels);
    ApplyFlag(key, "Minimize", settings.minimizeForRun);
    if (auto value = key.TryReadString("FontName"))
        settings.fontName = std::move(*value);
    if (const auto value = key.TryReadInteger("FontSize"))
        settings.fontSize = *value;
    // Value names and fields do not always look alike: "TBCherche" is the search toolbar and
    // "TBOutils" the tools one. SaveSettings must use the same names, or a toolbar's visibility
    // would not come back at the next load.
    ApplyFlag(key, "TBStandard", settings.toolbars.standard);
    ApplyFlag(key, "TBEdition", settings.toolbars.edition);
    ApplyFlag(key, "TBCherche", settings.toolbars.search);
    ApplyFlag(key, "TBOutils", settings.toolbars.tools);
    ApplyFlag(key, "TBAssistants", settings.toolbars.assistants);
    ApplyFlag(key, "ShowHints", settings.showHints);
}

// Writes every value it covers, changed or not, so the settings passed in must be fully filled: a
// field left at its initial value replaces the stored one.
void SettingsStore::SaveSettings(const app::MainWindowSettings& settings) {
    RegistryKey key = RegistryKey::Create(root_, location_.settingsKeyPath);
    key.WriteBool("AutoReplace", settings.autoReplace);
    key.WriteBool("NoEcho", settings.noEcho);
    key.WriteString("RunLineParam", settings.runLineParameters);
    key.WriteBool("TBStandard", settings.toolbars.standard);
    key.WriteBool("TBEdition", settings.toolbars.edition);
    key.WriteBool("TBCherche", settings.toolbars.search);
    key.WriteBool("TBOutils", settings.toolbars.tools);
    key.WriteBool("TBAssistants", settings.toolbars.assistants);
    key.WriteBool("ShowHints", settings.showHints);
}

// Writes as well as reads, which is why it is not const: it hands each flag's default to
// ReadBoolOrCreate and records the product version.
app::FirstShowSettings SettingsStore::ReadAtFirstShow() {
    app::FirstShowSettings settings;
    {
        RegistryKey key = RegistryKey::Create(root_, location_.settingsKeyPath);
        // The same name serves for the registry value and for its default in the table, so a name
        // missing from the table throws here.
        const auto flag = [&key](std::string_view name) {
            return key.ReadBoolOrCreate(name, DefaultOf<bool>(name, app::SettingType::Flag));
        };
        settings.printHeader = flag("printPrintHeader");
        settings.preserveOldVersion = flag("preserveOldVer");
        settings.printKeepSyntax = flag("printKeepSyntax");
        settings.printLineNumbers = flag("printPrintLineNumbers");
        settings.printUseColors = flag("printUseColors");
        settings.printWrapText = flag("printWrapText");
        // Unlike the flags, missing batch parameters are only read as an empty text and not
        // created.
        settings.batchParameters = key.TryReadString("BatchParams").value_or(std::string());
    }
    // The version goes under the product key, not the settings key, and is written again on every
    // call.
    RegistryKey::Create(root_, location_.productKeyPath).WriteString(app::kProductVersionValue, app::kProductVersion);
    return settings;
}

bool SettingsStore::ReadFlagOrCreate(std::string_view name) {
    return RegistryKey::Create(root_, location_.settingsKeyPath)
        .ReadBoolOrCreate(name, DefaultOf<bool>(name, app::SettingType::Flag));
}

bool SettingsStore::ReadFlag(std::string_view name) const {
    // Looked up before the registry is touched, so a wrong name throws even when a value of that
    // name is stored.
    const bool defaultValue = DefaultOf<bool>(name, app::SettingType::Flag);
    return RegistryKey::Create(root_, location_.settingsKeyPath).TryReadBool(name).value_or(defaultValue);
}

std::int32_t SettingsStore::ReadNumber(std::string_view name) const {
    const std::int32_t defaultValue = DefaultOf<std::int32_t>(name, app::SettingType::Number);
    return RegistryKey::Create(root_, location_.settingsKeyPath).TryReadInteger(name).value_or(defaultValue);
}

std::string SettingsStore::ReadText(std::string_view name) const {
    const std::string_view defaultValue = DefaultOf<std::string_view>(name, app::SettingType::Text);
    auto value = RegistryKey::Create(root_, location_.settingsKeyPath).TryReadString(name);
    // value_or would not do here: a std::string_view does not convert to std::string implicitly.
    // The stored text is moved out, while the default is copied because the view does not own its
    // characters.
    return value ? std::move(*value) : std::string(defaultValue);
}

void SettingsStore::WriteFlag(std::string_view name, bool value) {
    // Called only for its check; it throws before the key is opened, so nothing is written under a
    // wrong name or type.
    Definition(name, app::SettingType::Flag);
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteBool(name, value);
}

void SettingsStore::WriteNumber(std::string_view name, std::int32_t value) {
    // Checks the name and the type but not the range of the value, which is the caller's concern.
    Definition(name, app::SettingType::Number);
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteInteger(name, value);
}

void SettingsStore::WriteText(std::string_view name, std::string_view value) {
    // Same check as for flags and numbers, so each kind of value can be written only under a name
    // the table lists with that kind.
    Definition(name, app::SettingType::Text);
    RegistryKey::Create(root_, location_.settingsKeyPath).WriteString(name, value);
}

}  // namespace quillon::appshell
