/*
 * Tests how the shell-menu boxes of the configuration dialog follow the installed entries and the
 * master switch, and how their state becomes the list of entries to write. It also checks that the
 * instantly applied boxes have distinct settings that are created on show, and how a failed menu
 * change is worded.
 */
#include "config/core/config_choices.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

namespace quillon::config {
namespace {

using settings::ShellEntry;

// The installed flags are in the order edit, step by step, compile, folder, the same order in
// which the entries are written.
struct FollowCase {
    const char* label;
    ShellBoxes before;
    std::array<bool, 4> installed;
    ShellBoxes expected;
};

TEST(ConfigChoices, ShowingTheDialogTicksInstalledEntriesAndNeverUnticksMissingOnes) {
    const ShellBoxes none{};
    // The flags are the master switch, the edit, step-by-step and compile boxes, the folder box,
    // and last whether the batch-file boxes are enabled. The one false value here is therefore the
    // folder box.
    const ShellBoxes allBatch{true, true, true, true, false, true};
    const FollowCase cases[] = {
        {"nothing installed, nothing ticked", none, {false, false, false, false}, none},
        {"only the edit entry ticks the switch and all three", none, {true, false, false, false}, allBatch},
        {"only the compile entry does the same", none, {false, false, true, false}, allBatch},
        {"the folder entry alone leaves the switch off",
         none,
         {false, false, false, true},
         {false, false, false, false, true, false}},
        {"boxes ticked at a previous showing stay ticked",
         {false, false, false, false, true, false},
         {false, false, false, false},
         {false, false, false, false, true, false}},
        {"a batch-file box left ticked turns the switch on again",
         {false, false, true, false, false, false},
         {false, false, false, false},
         allBatch},
    };
    for (const FollowCase& testCase : cases) {
        // The function changes the boxes in place, so each case works on its own copy of the
        // starting state.
        ShellBoxes boxes = testCase.before;
        FollowInstalledEntries(boxes, testCase.installed);
        EXPECT_EQ(boxes, testCase.expected) << testCase.label;
    }
}

TEST(ConfigChoices, TheMasterSwitchSetsAndEnablesTheBatchFileBoxesButNotTheFolderBox) {
    // The step-by-step box starts ticked, yet that is not remembered: switching on ticks all three
    // batch-file boxes and switching off clears all three. The folder box keeps its tick through
    // both calls.
    ShellBoxes boxes{false, false, true, false, true, false};
    SetMasterSwitch(boxes, true);
    EXPECT_EQ(boxes, (ShellBoxes{true, true, true, true, true, true}));
    SetMasterSwitch(boxes, false);
    EXPECT_EQ(boxes, (ShellBoxes{false, false, false, false, true, false}));
}

TEST(ConfigChoices, OkWritesTheEntriesInTheirOrderEachFromItsOwnBox) {
    // The first and last flags yield no entry; the four between them do. An unticked box is still
    // listed, paired with false, rather than left out.
    const auto wanted = WantedShellEntries({true, false, true, false, true, true});
    const std::array<std::pair<ShellEntry, bool>, 4> expected{{{ShellEntry::EditWithQuillon, false},
                                                               {ShellEntry::StepByStep, true},
                                                               {ShellEntry::Compile, false},
                                                               {ShellEntry::DosEnvironment, true}}};
    EXPECT_EQ(wanted, expected);
}

TEST(ConfigChoices, EveryInstantBoxHasItsOwnSettingAndEachIsCreatedOnShow) {
    // A set drops duplicates, so a size below that of the table means two boxes share one setting
    // name.
    std::set<std::string_view> names;
    for (const InstantBoxSetting& row : kInstantBoxes)
        names.insert(row.setting.name);
    EXPECT_EQ(names.size(), kInstantBoxes.size());
    std::set<std::string_view> created;
    for (const settings::FlagSetting& setting : kCreatedOnShow)
        created.insert(setting.name);
    for (const std::string_view name : names)
        EXPECT_TRUE(created.count(name)) << name;
    EXPECT_TRUE(created.count("DisPAPMsgShow"));
}

}  // namespace
}  // namespace quillon::config

namespace quillon::config {
namespace {

TEST(ConfigChoices, AFailedShellEntryIsNamedByItsMenuTextWithWhatWasAttemptedAndWhy) {
    // The flag chooses between "ajoutée" and "supprimée". An empty reason also drops the blank
    // line that would come before it.
    EXPECT_EQ(ShellEntryFailureMessage(settings::ShellEntry::StepByStep, true, "Accès refusé."),
              "L'entrée \"Test Pas à Pas\" du menu contextuel de Windows n'a pas pu être ajoutée.\n\nAccès refusé.");
    EXPECT_EQ(ShellEntryFailureMessage(settings::ShellEntry::DosEnvironment, false, ""),
              "L'entrée \"Environnement DOS\" du menu contextuel de Windows n'a pas pu être supprimée.");
}

}  // namespace
}  // namespace quillon::config
