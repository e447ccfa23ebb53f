/*
 * Tests the search behind the completion list and the splitting of its shown lines. Filter takes
 * the typed word and returns the indices of the entries whose inserted text begins with it, using
 * the CP1252 comparison that is also tested on its own here. The shown line plays no part in the
 * match and is cut into columns for display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/completion/completion_list.h"

namespace quillon::completion {
namespace {

// The expected indices in the filter test are positions in this list, so new entries belong at the
// end. Two entries share the prefix "echo", and one has an inserted text unlike its shown form.
CompletionList SampleList() {
    return CompletionList({
        {"Commande Batch\t@\t  Désactivé l'écho", "@"},
        {"Commande Batch\t:EOF\t  Fin du fichier", ":EOF"},
        {"Commande Batch\tECHO OFF\tDésactive l'écho", "echo off"},
        {"Commande Batch\tECHO\tAffiche", "echo"},
        {"Commande MS-DOS\tDIR\tListe", "dir"},
        {"Commande Batch\tSET [Variable]=0\t Supprime [Variable]", "set Variable="},
        {"Variable d'env.\t%TEMP%\tDossier temporaire", "%temp%"},
        {"Commande Batch\tÉTAPE\tMot accentué", "\xC9tape"},  // "Étape" in CP1252
    });
}

// Results keep the list order and are not ranked: "echo off" at 2 comes before "echo" at 3, even
// when the word typed is exactly "ECHO". The word "SET [" finds nothing because it matches only
// the shown form of entry 5, whose inserted text is "set Variable=".
TEST(CompletionListFilter, KeepsEntriesWhoseInsertedTextStartsWithTheWordInListOrder) {
    const struct {
        const char* label;
        std::string word;
        std::vector<std::size_t> expected;
    } cases[] = {
        {"empty word keeps every entry", "", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"prefix in list order", "ec", {2, 3}},
        {"case ignored", "ECHO", {2, 3}},
        {"whole inserted text still matches", "echo off", {2}},
        {"longer than every inserted text", "echo offf", {}},
        {"match key is the inserted text, not the shown form", "SET [", {}},
        {"inserted text with punctuation", "set v", {5}},
        {"symbol entry", "@", {0}},
        {"percent sign starts a variable", "%TE", {6}},
        {"colon entry", ":e", {1}},
        {"accented capital matches its lower case", "\xE9t", {7}},
        {"nothing matches", "zz", {}},
        {"no match in the middle of the text", "cho", {}},
    };
    const CompletionList list = SampleList();
    for (const auto& c : cases) {
        EXPECT_EQ(list.Filter(c.word), c.expected) << c.label << " (word \"" << c.word << "\")";
    }
}

TEST(StartsWithIgnoringCase, ComparesCp1252LettersWithoutCase) {
    // The text comes first and the prefix second. These two letters differ by 0x20, as ASCII
    // capitals and small letters do.
    EXPECT_TRUE(StartsWithIgnoringCase("\xC0la", "\xE0L"));  // "Àla" / "àL"
    // Here the two cases are 0x8C and 0x9C, only 0x10 apart, so a rule that always adds 0x20 would
    // miss this pair.
    EXPECT_TRUE(
        StartsWithIgnoringCase("\x8C"
                               "uvre",
                               "\x9C"));                // OE ligature
    EXPECT_FALSE(StartsWithIgnoringCase("e", "\xE9"));  // an accent is a different letter
    EXPECT_FALSE(StartsWithIgnoringCase("ab", "abc"));
    // An empty prefix fits any text, which agrees with an empty word keeping the whole list.
    EXPECT_TRUE(StartsWithIgnoringCase("", ""));
}

// Only the first two tabs separate columns, so "c\td" stays whole as a description. Columns that
// are absent come back empty instead of causing an error.
TEST(SplitShownLine, GivesTheThreeTabSeparatedColumns) {
    const struct {
        const char* label;
        const char* line;
        const char* category;
        const char* shown;
        const char* description;
    } cases[] = {
        {"three columns", "Commande Batch\tECHO\tAffiche", "Commande Batch", "ECHO", "Affiche"},
        {"leading blanks of the description kept", "Commande Batch\t@\t  D\xE9sactiv\xE9", "Commande Batch", "@",
         "  D\xE9sactiv\xE9"},
        {"extra tab stays in the description", "a\tb\tc\td", "a", "b", "c\td"},
        {"two columns", "a\tb", "a", "b", ""},
        {"one column", "a", "a", "", ""},
        {"empty columns", "\t\t", "", "", ""},
    };
    for (const auto& c : cases) {
        const ShownColumns columns = SplitShownLine(c.line);
        EXPECT_EQ(columns.category, c.category) << c.label;
        EXPECT_EQ(columns.shownForm, c.shown) << c.label;
        EXPECT_EQ(columns.description, c.description) << c.label;
    }
}

}  // namespace
}  // namespace quillon::completion
