/*
 * Holds the settings as one constant table, with two separate name lists that fix the order of
 * loading and saving. Each row pairs a name and default with bit sets of the steps that create,
 * write and read the value. The accessors return views of this static data, so callers own nothing
 * and the results stay valid for the whole run. The lists repeat names from the table, and nothing
 * here checks that they agree.
 */
#include "app/core/settings_schema.h"

#include <algorithm>
#include <array>

namespace quillon::app {
namespace {

using namespace std::string_view_literals;

constexpr std::uint32_t kPrintOptionCreators = kMainWindowFirstShow | kConfigurationShow;
constexpr std::uint32_t kPrintOptionReaders = kMainWindowFirstShow | kConfigurationShow;
constexpr std::uint32_t kToolbarFlag = kSaveSettings;

// Columns after the default are createdBy, writtenBy and readBy, all plain integers, so swapped
// ones would still compile. The size is explicit: adding a row means raising 24, and too high a
// number would leave rows with empty names at the end.
constexpr std::array<SettingDefinition, 24> kDefinitions{{
    {"AutoReplace", true, kNoStep, kSaveSettings, kLoadSettings},
    {"NoEcho", false, kNoStep, kSaveSettings, kLoadSettings},
    {"RunLineParam", ""sv, kNoStep, kSaveSettings, kLoadSettings},
    {"BatchParams", ""sv, kNoStep, kBatchParametersApply, kMainWindowFirstShow | kBatchParametersApply},
    {"TBStandard", true, kNoStep, kToolbarFlag, kLoadSettings},
    {"TBEdition", true, kNoStep, kToolbarFlag, kLoadSettings},
    {"TBCherche", true, kNoStep, kToolbarFlag, kLoadSettings},
    {"TBOutils", true, kNoStep, kToolbarFlag, kLoadSettings},
    {"TBAssistants", true, kNoStep, kToolbarFlag, kLoadSettings},
    {"ShowHints", true, kNoStep, kSaveSettings, kLoadSettings},
    {"SortLabels", false, kNoStep, kConfigurationOk, kLoadSettings},
    {"Minimize", false, kNoStep, kConfigurationOk, kLoadSettings},
    {"FontName", "Courier New"sv, kNoStep, kConfigurationOk, kLoadSettings},
    {"FontSize", std::int32_t{10}, kNoStep, kConfigurationOk, kLoadSettings},
    {"printPrintHeader", true, kPrintOptionCreators, kConfigurationClick, kPrintOptionReaders},
    {"printKeepSyntax", true, kPrintOptionCreators, kConfigurationClick, kPrintOptionReaders},
    {"printPrintLineNumbers", true, kPrintOptionCreators, kConfigurationClick, kPrintOptionReaders},
    {"printUseColors", true, kPrintOptionCreators, kConfigurationClick, kPrintOptionReaders},
    {"printWrapText", true, kPrintOptionCreators, kConfigurationClick, kPrintOptionReaders},
    {"preserveOldVer", false, kMainWindowFirstShow | kConfigurationShow | kSaveOverExistingFile, kConfigurationClick,
     kSaveOverExistingFile | kConfigurationShow},
    {"AutoPause", true, kConfigurationShow | kTestRuns, kConfigurationClick, kTestRuns | kConfigurationShow},
    {"AutoNoEcho", true, kConfigurationShow | kSelectionTest, kConfigurationClick, kSelectionTest | kConfigurationShow},
    {"DisPAPMsgShow", false, kConfigurationShow, kStepByStepTest, kStepByStepTest},
    {"DispCw", true, kKeyboardInputWizard, kKeyboardInputWizard, kKeyboardInputWizard},
}};

// Holds the names whose readBy includes kLoadSettings, in an order that differs from the table's;
// a new such row needs an entry here too.
constexpr std::array kLoadOrder{
    "AutoReplace"sv, "NoEcho"sv,    "RunLineParam"sv, "SortLabels"sv, "Minimize"sv,     "FontName"sv,  "FontSize"sv,
    "TBStandard"sv,  "TBEdition"sv, "TBCherche"sv,    "TBOutils"sv,   "TBAssistants"sv, "ShowHints"sv,
};

// Matches the rows written by kSaveSettings. SortLabels, Minimize, FontName and FontSize are
// loaded but absent here, because their rows name kConfigurationOk as the writer.
constexpr std::array kSaveOrder{
    "AutoReplace"sv, "NoEcho"sv,   "RunLineParam"sv, "TBStandard"sv, "TBEdition"sv,
    "TBCherche"sv,   "TBOutils"sv, "TBAssistants"sv, "ShowHints"sv,
};

}  // namespace

std::span<const SettingDefinition> SettingDefinitions() {
    return kDefinitions;
}

// The comparison is case-sensitive: "fontname" gives null although "FontName" is in the table, so
// callers must test the pointer.
const SettingDefinition* FindSetting(std::string_view name) {
    const auto found = std::find_if(kDefinitions.begin(), kDefinitions.end(),
                                    [name](const SettingDefinition& definition) { return definition.name == name; });
    return found == kDefinitions.end() ? nullptr : &*found;
}

std::span<const std::string_view> LoadSettingsOrder() {
    return kLoadOrder;
}

std::span<const std::string_view> SaveSettingsOrder() {
    return kSaveOrder;
}

}  // namespace quillon::app
