/*
 * Checks a print header: filling the macros of its texts with page values, building the default
 * header, and storing the texts as a string and reading them back. ToText and FromText are
 * compared through Texts(), so fonts, alignment and line numbers count as well as the words.
 */
#include <gtest/gtest.h>

#include <string>

#include "printing/core/print_header.h"

namespace quillon::printing {
namespace {

TEST(PrintHeader, ExpandsMacrosWhateverTheirCase) {
    const MacroValues values{3, 12, "Quillon - [C:\\a.bat (Modifié)]", "16/12/2026", "21:05:09"};
    struct Case {
        const char* text;
        const char* expected;
    };
    // Unknown names and unpaired signs stay as typed. In "$$PAGENUM$$" the first sign opens no
    // macro and matching resumes at the second, which leaves "$", "3" and "$".
    const Case cases[] = {
        {"Page: $PAGENUM$ sur $PAGECOUNT$", "Page: 3 sur 12"},
        {"$pagenum$/$PageCount$", "3/12"},
        {"$TITLE$", "Quillon - [C:\\a.bat (Modifié)]"},
        {"le $Date$ à $time$", "le 16/12/2026 à 21:05:09"},
        {"$PAGENUM$$PAGENUM$", "33"},
        {"$$PAGENUM$$", "$3$"},
        {"$UNKNOWN$ $PAGE $", "$UNKNOWN$ $PAGE $"},
        {"$", "$"},
        {"$PAGENUM", "$PAGENUM"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandMacros(c.text, values), c.expected) << c.text;
}

TEST(PrintHeader, DefaultHeaderHasItsThreeTexts) {
    const PrintHeader header = DefaultHeader("https://www.norvane.fr/quillon");
    const FontSpec arial{"Arial", 10};
    const FontSpec small{"Arial", 6};
    EXPECT_EQ(
        header.Texts(),
        (std::vector<HeaderText>{
            {"Page: $PAGENUM$ sur $PAGECOUNT$", arial, Alignment::Right, 1},
            {"$TITLE$", arial, Alignment::Left, 2},
            {"Imprimé le $DATE$ à $TIME$ par Quillon - https://www.norvane.fr/quillon", small, Alignment::Right, 2},
        }));
}

TEST(PrintHeader, TextFormGivesBackTheSameTexts) {
    PrintHeader header = DefaultHeader("x");
    header.Add({"tab\there, back\\slash\nnew line", {"Times\tNew", 12, true, true}, Alignment::Center, 4});
    PrintHeader restored;
    // FromText replaces the content rather than adding to it, so this text must be gone
    // afterwards.
    restored.Add({"replaced", {}, Alignment::Left, 1});
    restored.FromText(header.ToText());
    EXPECT_EQ(restored.Texts(), header.Texts());

    // Tabs part the fields and line feeds the texts. A line without its fields and one with
    // alignment 9 are dropped, without losing the good line after them.
    restored.FromText("garbage\n1\t9\tArial\t10\t0\t0\tbad alignment\n2\t0\tArial\t10\t0\t0\tkept");
    ASSERT_EQ(restored.Texts().size(), 1u);
    EXPECT_EQ(restored.Texts()[0].text, "kept");
}

}  // namespace
}  // namespace quillon::printing
