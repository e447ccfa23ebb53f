#pragma once
// Every value Quillon keeps in the registry of the current user: name, type, default, and which steps create,
// write and read it. Features open the key for the one value they need; this table is where the names live.

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace quillon::app {

inline constexpr std::string_view kProductKeyPath = "Software\\Norvane\\Quillon";
inline constexpr std::string_view kSettingsKeyPath = "Software\\Norvane\\Quillon\\6";
inline constexpr std::string_view kShortcutsKeyPath = "Software\\Norvane\\Quillon\\6\\Shortcuts 6";
// Written to the product key at every first show of the main window, never read.
inline constexpr std::string_view kProductVersionValue = "Version";
inline constexpr std::string_view kProductVersion = "6100";

enum class SettingType { Flag, Number, Text };

// A default: a flag (REG_DWORD 1/0), a number (REG_DWORD) or a text (REG_SZ).
using SettingDefault = std::variant<bool, std::int32_t, std::string_view>;

// The moments at which a value is created, written or read; a value names several of them as a bit set.
enum SettingsStep : std::uint32_t {
    kNoStep = 0,
    kLoadSettings = 1u << 0,          // main window, at startup
    kSaveSettings = 1u << 1,          // main window, at close
    kMainWindowFirstShow = 1u << 2,   // main window, first show
    kBatchParametersApply = 1u << 3,  // batch parameters window, "&Appliquer"
    kConfigurationShow = 1u << 4,     // configuration dialog, when shown
    kConfigurationOk = 1u << 5,       // configuration dialog, OK
    kConfigurationClick = 1u << 6,    // configuration dialog, at each click of the value's check box
    kSaveOverExistingFile = 1u << 7,  // every save over an existing file (previous version kept or not)
    kTestRuns = 1u << 8,              // test runs of the current file, of a selection and line by line
    kSelectionTest = 1u << 9,         // test of the selection
    kStepByStepTest = 1u << 10,       // step-by-step test and its notice
    kKeyboardInputWizard = 1u << 11,  // keyboard input wizard and its Windows NT notice
};

struct SettingDefinition {
    std::string_view name;
    SettingDefault defaultValue;
    std::uint32_t createdBy;  // steps that write the default when the value is missing (kNoStep: nobody)
    std::uint32_t writtenBy;
    std::uint32_t readBy;

    SettingType Type() const {
        switch (defaultValue.index()) {
            case 0:
                return SettingType::Flag;
            case 1:
                return SettingType::Number;
            default:
                return SettingType::Text;
        }
    }
};

// The values of the settings key, in the order of the table that defines them.
std::span<const SettingDefinition> SettingDefinitions();
// The definition of a value of the settings key (exact name), or nothing.
const SettingDefinition* FindSetting(std::string_view name);

// The values LoadSettings applies when they exist, in its order, and the ones SaveSettings writes, in its order.
std::span<const std::string_view> LoadSettingsOrder();
std::span<const std::string_view> SaveSettingsOrder();

}  // namespace quillon::app
