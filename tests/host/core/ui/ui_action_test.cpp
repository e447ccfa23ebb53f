/*
 * Exercises a table that hands out command ids, finds actions by name or id and runs their
 * handlers, then the helpers that cut hints and captions into display text. The fixture declares
 * two actions before each test, and their handlers append to a shared log, which shows what ran
 * and in what order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ui/action.h"
#include "core/ui/action_table.h"

namespace quillon::ui {
namespace {

class ActionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveId_ = table_.Add({.name = "FileSave",
                              .caption = "&Enregistrer",
                              .hint = "Enregistrer|Enregistre le fichier courant",
                              .shortCut = MakeShortCut('S', kCtrlFlag),
                              .category = "Fichier",
                              .onExecute = [this] { ran_.push_back("FileSave"); }});
        // Fields left out of the braces, here the hint, shortcut and category, keep their
        // defaults.
        exitId_ = table_.Add(
            {.name = "FileExit", .caption = "&Quitter", .onExecute = [this] { ran_.push_back("FileExit"); }});
    }

    ActionTable table_{500};
    int saveId_ = 0;
    int exitId_ = 0;
    std::vector<std::string> ran_;
};

TEST_F(ActionTableTest, AssignsConsecutiveIdsInDeclarationOrder) {
    EXPECT_EQ(saveId_, 500);
    EXPECT_EQ(exitId_, 501);
    EXPECT_EQ(table_.CommandIdOf("FileExit"), 501);
    ASSERT_NE(table_.FindById(501), nullptr);
    EXPECT_EQ(table_.FindById(501)->name, "FileExit");
    // The ids on either side of the range must miss. Find answers an unknown name with null, while
    // Get throws.
    EXPECT_EQ(table_.FindById(499), nullptr);
    EXPECT_EQ(table_.FindById(502), nullptr);
    EXPECT_EQ(table_.Find("FileOpen"), nullptr);
}

TEST_F(ActionTableTest, ExecuteRunsOnlyEnabledHandlersButClaimsItsOwnIds) {
    EXPECT_TRUE(table_.Execute(saveId_));
    // Execute reports whether the id belongs to the table, not whether a handler ran. The disabled
    // save therefore returns true but adds no second entry to ran_.
    table_.Get("FileSave").enabled = false;
    EXPECT_TRUE(table_.Execute(saveId_)) << "a disabled action still owns its command";
    EXPECT_TRUE(table_.Execute(exitId_));
    EXPECT_FALSE(table_.Execute(exitId_ + 1)) << "not ours";
    EXPECT_EQ(ran_, (std::vector<std::string>{"FileSave", "FileExit"}));
}

TEST_F(ActionTableTest, RejectsMissingAndRepeatedNames) {
    EXPECT_THROW(table_.Add({.name = "FileSave"}), std::invalid_argument);
    EXPECT_THROW(table_.Add({.name = ""}), std::invalid_argument);
    EXPECT_THROW(table_.Get("Nothing"), std::invalid_argument);
    // A rejected Add leaves nothing behind: the count is still the two from SetUp.
    EXPECT_EQ(table_.Count(), 2u);
}

TEST_F(ActionTableTest, HandlerMayDeclareMoreActionsWhileRunning) {
    // The handler uses its captured this again after 64 calls to Add, so Execute must keep the
    // running handler valid while the table grows. The final count is 2 + 1 + 64 = 67.
    const int growId = table_.Add({.name = "Grow", .onExecute = [this] {
                                       for (int i = 0; i < 64; ++i)
                                           table_.Add({.name = "Extra" + std::to_string(i)});
                                       ran_.push_back("Grow");
                                   }});
    EXPECT_TRUE(table_.Execute(growId));
    EXPECT_EQ(ran_, std::vector<std::string>{"Grow"});
    EXPECT_EQ(table_.Count(), 67u);
}

TEST(ActionTexts, HintPartsAndPlainCaption) {
    struct Case {
        const char* hint;
        const char* shortPart;
        const char* longPart;
    } const cases[] = {
        {"Ouvrir|Ouvre un fichier existant", "Ouvrir", "Ouvre un fichier existant"},
        {"Edite les raccourcis de l'application", "Edite les raccourcis de l'application",
         "Edite les raccourcis de l'application"},
        {"|seulement long", "", "seulement long"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    // Only the first bar separates: a|b|c gives a and b|c. Without a bar both parts are the whole
    // hint.
    for (const auto& c : cases) {
        EXPECT_EQ(ShortHint(c.hint), c.shortPart) << "hint \"" << c.hint << "\"";
        EXPECT_EQ(LongHint(c.hint), c.longPart) << "hint \"" << c.hint << "\"";
    }
    // Each ampersand is dropped, even a doubled one, so the spaces on either side of && end up
    // adjacent.
    EXPECT_EQ(StripAmpersands("&Boucles && sauts"), "Boucles  sauts");
    EXPECT_EQ(StripAmpersands("Co&ller"), "Coller");
}

}  // namespace
}  // namespace quillon::ui
