/*
 * Checks the application's table of stored settings against expectations written out by hand, and
 * the main window's built-in state against that same table. The tests find a row by its exact name
 * through FindSetting and compare its default, its type and the step masks createdBy and
 * writtenBy. A change of a default, a name or an order therefore has to be made both in the table
 * and here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "app/core/main_window_settings.h"
#include "app/core/settings_schema.h"

namespace quillon::app {
namespace {

// The expected default is a variant, and variants are equal only if they hold the same alternative
// and the same value, so comparing it also checks the stored type.
struct DefaultCase {
    const char* name;
    SettingDefault expected;
};

TEST(SettingsSchema, EveryValueHasItsNameTypeAndDefault) {
    using namespace std::string_view_literals;
    // The type of each literal picks the alternative: bool, std::string_view through the sv
    // suffix, or std::int32_t for the font size.
    const DefaultCase cases[] = {
        {"AutoReplace", true},
        {"NoEcho", false},
        {"RunLineParam", ""sv},
        {"BatchParams", ""sv},
        {"TBStandard", true},
        {"TBEdition", true},
        {"TBCherche", true},
        {"TBOutils", true},
        {"TBAssistants", true},
        {"ShowHints", true},
        {"SortLabels", false},
        {"Minimize", false},
        {"FontName", "Courier New"sv},
        {"FontSize", std::int32_t{10}},
        {"printPrintHeader", true},
        {"printKeepSyntax", true},
        {"printPrintLineNumbers", true},
        {"printUseColors", true},
        {"printWrapText", true},
        {"preserveOldVer", false},
        {"AutoPause", true},
        {"AutoNoEcho", true},
        {"DisPAPMsgShow", false},
        {"DispCw", true},
    };
    // Together with the lookups below this makes the match complete: a table row without a case
    // fails on the count, a case without a table row fails on the lookup.
    EXPECT_EQ(SettingDefinitions().size(), std::size(cases));
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingDefinition* definition = FindSetting(c.name);
        // ASSERT leaves the whole test at the first missing name, so neither the next line nor the
        // Type() checks after the loop dereference a null pointer.
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->defaultValue, c.expected);
    }
    EXPECT_EQ(FindSetting("autoreplace"), nullptr) << "value names are matched exactly";
    EXPECT_EQ(FindSetting("FontSize")->Type(), SettingType::Number);
    EXPECT_EQ(FindSetting("FontName")->Type(), SettingType::Text);
    EXPECT_EQ(FindSetting("Minimize")->Type(), SettingType::Flag);
}

TEST(SettingsSchema, OnlyTheFirstShowAndTheConfigurationDialogCreateTheOptionsTheyRead) {
    std::set<std::string_view> createdAtFirstShow;
    std::set<std::string_view> createdByNobody;
    for (const SettingDefinition& definition : SettingDefinitions()) {
        // createdBy is a bit mask that may name several steps, so one step is tested with &, while
        // "no step" has to equal the whole value.
        if (definition.createdBy & kMainWindowFirstShow)
            createdAtFirstShow.insert(definition.name);
        if (definition.createdBy == kNoStep)
            createdByNobody.insert(definition.name);
    }
    EXPECT_EQ(createdAtFirstShow,
              (std::set<std::string_view>{"printPrintHeader", "printKeepSyntax", "printPrintLineNumbers",
                                          "printUseColors", "printWrapText", "preserveOldVer"}));
    // Of the 24 settings, 6 belong to the first show and 14 to no step, which leaves 4 for other
    // steps, DispCw and AutoPause among them.
    EXPECT_EQ(createdByNobody.size(), 14u);
    EXPECT_TRUE(FindSetting("DispCw")->createdBy & kKeyboardInputWizard);
    EXPECT_TRUE(FindSetting("AutoPause")->createdBy & kTestRuns);
}

TEST(SettingsSchema, LoadAndSaveFollowTheirOrdersAndSaveLeavesTheConfigurationValues) {
    using namespace std::string_view_literals;
    const std::string_view load[] = {"AutoReplace"sv, "NoEcho"sv,       "RunLineParam"sv, "SortLabels"sv, "Minimize"sv,
                                     "FontName"sv,    "FontSize"sv,     "TBStandard"sv,   "TBEdition"sv,  "TBCherche"sv,
                                     "TBOutils"sv,    "TBAssistants"sv, "ShowHints"sv};
    // The load order without SortLabels, Minimize, FontName and FontSize: 13 names less 4 gives 9,
    // in the same sequence.
    const std::string_view save[] = {"AutoReplace"sv, "NoEcho"sv,   "RunLineParam"sv, "TBStandard"sv, "TBEdition"sv,
                                     "TBCherche"sv,   "TBOutils"sv, "TBAssistants"sv, "ShowHints"sv};
    EXPECT_TRUE(std::ranges::equal(LoadSettingsOrder(), load));
    EXPECT_TRUE(std::ranges::equal(SaveSettingsOrder(), save));
    for (const std::string_view name : SaveSettingsOrder()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(FindSetting(name)->writtenBy & kSaveSettings);
    }
    for (const char* configurationOnly : {"SortLabels", "Minimize", "FontName", "FontSize"})
        EXPECT_FALSE(FindSetting(configurationOnly)->writtenBy & kSaveSettings) << configurationOnly;
}

TEST(SettingsSchema, TheDesignedStateOfTheMainWindowIsTheTablesDefaults) {
    const MainWindowSettings designed;
    // std::get throws if the table holds another type, which also fails the test.
    EXPECT_EQ(designed.autoReplace, std::get<bool>(FindSetting("AutoReplace")->defaultValue));
    EXPECT_EQ(designed.fontName, std::get<std::string_view>(FindSetting("FontName")->defaultValue));
    EXPECT_EQ(designed.fontSize, std::get<std::int32_t>(FindSetting("FontSize")->defaultValue));
    EXPECT_TRUE(designed.showHints);
    EXPECT_EQ(designed.toolbars, ToolbarVisibility{});
    // Needed beside the comparison above, which would hold just as well if every toolbar were
    // hidden by default.
    EXPECT_TRUE(designed.toolbars.standard && designed.toolbars.assistants);
    EXPECT_EQ(kSettingsKeyPath, "Software\\Norvane\\Quillon\\6");
    EXPECT_EQ(kShortcutsKeyPath, "Software\\Norvane\\Quillon\\6\\Shortcuts 6");
}

}  // namespace
}  // namespace quillon::app
