// Every value of the settings key, whichever feature declares it: its exact registry name, type and default, and no
// name declared twice.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "app/core/frame_settings.h"
#include "codegen/core/codegen_settings.h"
#include "codegen/core/conversion_settings.h"
#include "documents/core/document_settings.h"
#include "run/core/run_settings.h"
#include "settings/core/setting.h"

namespace quillon::settings {
namespace {

using Default = std::variant<bool, std::int32_t, std::string_view>;

// One row of the table, with the setting's value type folded into a variant so that settings of
// different types fit in a single array.
struct DescriptorCase {
    std::string_view name;
    // Two variants are equal only if they hold the same type as well as the same value, so
    // comparing them checks the declared type too.
    Default value;
    const char* expectedName;
    Default expected;
};

// T is deduced from the descriptor, so a default whose type changes lands in another alternative
// of the variant and the row fails.
template <typename T>
DescriptorCase Row(const Setting<T>& setting, const char* expectedName, Default expected) {
    return {setting.name, Default(setting.defaultValue), expectedName, expected};
}

TEST(SettingDescriptors, EachValueHasItsExactNameAndDefaultAndNoNameIsDeclaredTwice) {
    using namespace std::string_view_literals;
    // The sv suffix matters: under older variant rules a plain literal converts to bool rather
    // than to string_view. The names are the stored ones, so an odd spelling such as
    // printPrintHeader has to stay, or values already saved under it would no longer be found.
    const DescriptorCase cases[] = {
        Row(codegen::kAutoReplaceSetting, "AutoReplace", true),
        Row(run::kNoEchoSetting, "NoEcho", false),
        Row(run::kRunLineParamSetting, "RunLineParam", ""sv),
        Row(run::kBatchParamsSetting, "BatchParams", ""sv),
        Row(app::kStandardToolbarSetting, "TBStandard", true),
        Row(app::kEditionToolbarSetting, "TBEdition", true),
        Row(app::kSearchToolbarSetting, "TBCherche", true),
        Row(app::kToolsToolbarSetting, "TBOutils", true),
        Row(app::kAssistantsToolbarSetting, "TBAssistants", true),
        Row(app::kShowHintsSetting, "ShowHints", true),
        Row(codegen::kSortLabelsSetting, "SortLabels", false),
        Row(run::kMinimizeSetting, "Minimize", false),
        Row(app::kFontNameSetting, "FontName", "Courier New"sv),
        Row(app::kFontSizeSetting, "FontSize", std::int32_t{10}),
        Row(documents::kPrintHeaderSetting, "printPrintHeader", true),
        Row(documents::kPrintKeepSyntaxSetting, "printKeepSyntax", true),
        Row(documents::kPrintLineNumbersSetting, "printPrintLineNumbers", true),
        Row(documents::kPrintUseColorsSetting, "printUseColors", true),
        Row(documents::kPrintWrapTextSetting, "printWrapText", true),
        Row(documents::kPreserveOldVersionSetting, "preserveOldVer", false),
        Row(run::kAutoPauseSetting, "AutoPause", true),
        Row(run::kAutoNoEchoSetting, "AutoNoEcho", true),
        Row(run::kDisPAPMsgShowSetting, "DisPAPMsgShow", false),
    };
    std::set<std::string_view> names;
    for (const DescriptorCase& c : cases) {
        // Adds the row's name to each failure message below, as the checks themselves do not say
        // which setting they are on.
        SCOPED_TRACE(c.expectedName);
        EXPECT_EQ(c.name, c.expectedName);
        EXPECT_EQ(c.value, c.expected);
        // insert reports false for a name that is already in the set, which catches two features
        // declaring the same one.
        EXPECT_TRUE(names.insert(c.name).second) << "declared twice";
    }
    EXPECT_EQ(kSettingsKeyPath, "Software\\Norvane\\Quillon\\6");
    EXPECT_EQ(kProductKeyPath, "Software\\Norvane\\Quillon");
}

TEST(SettingDescriptors, TheFirstShowCreatesThePrintOptionsAndThePreviousVersionRuleInItsOrder) {
    // The order is part of the check: preserveOldVer comes second, between print options, so
    // sorting or grouping the array would fail.
    const char* const expected[] = {"printPrintHeader",      "preserveOldVer", "printKeepSyntax",
                                    "printPrintLineNumbers", "printUseColors", "printWrapText"};
    // Stops on a different count before the loop indexes both arrays.
    ASSERT_EQ(documents::kFirstShowSettings.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(documents::kFirstShowSettings[i].name, expected[i]);
}

}  // namespace
}  // namespace quillon::settings
