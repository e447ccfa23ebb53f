/*
 * Pins down which libraries count as components and the French texts shown about them. A probe of
 * the library goes in and an optional name comes out; the text functions then work from the name,
 * the file name and a few details.
 */
#include <gtest/gtest.h>

#include <string>

#include "components/core/components.h"

namespace quillon::components {
namespace {

TEST(ComponentContract, OnlyProtocolOneWithBothExportsAndANameIsAComponent) {
    // The fields are the protocol number, whether InitializeComponent and ComponentExecute are
    // exported, and the name.
    const LibraryProbe valid{1, true, true, "Mon composant"};
    const struct {
        const char* label;
        LibraryProbe probe;
        // nullopt means the library is not a component. An empty string is still a name, so a
        // caller has to test for presence, not for emptiness.
        std::optional<std::string> expected;
    } cases[] = {
        {"valid", valid, "Mon composant"},
        {"protocol 2", {2, true, true, "x"}, std::nullopt},
        {"protocol 0", {0, true, true, "x"}, std::nullopt},
        {"no protocol export", {std::nullopt, true, true, "x"}, std::nullopt},
        {"no InitializeComponent", {1, false, true, std::nullopt}, std::nullopt},
        {"no ComponentExecute", {1, true, false, "x"}, std::nullopt},
        {"null name", {1, true, true, std::nullopt}, std::nullopt},
        {"empty name is a name", {1, true, true, ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComponentName(c.probe), c.expected) << c.label;
}

TEST(ComponentTexts, RemovalRowQuotesTheNameCutTo255CharactersAndNamesTheFile) {
    EXPECT_EQ(RemovalRow("Bordures", "borders.dll"), "\"Bordures\" (borders.dll)");
    const std::string accented(300, 'x');
    EXPECT_EQ(RemovalRow(accented, "a.dll"), "\"" + std::string(255, 'x') + "\" (a.dll)");
    // In UTF-8 each é takes two bytes: 300 of them make 600 bytes and the 255 kept make 510. A cut
    // at byte 255 would split the 128th é in half.
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "é";
    std::string cut;
    for (int i = 0; i < 255; ++i)
        cut += "é";
    EXPECT_EQ(RemovalRow(wide, "b.dll"), "\"" + cut + "\" (b.dll)") << "no character is split";
}

TEST(ComponentTexts, InformationNamesTheFileTheAuthorOrUnknownAndTheAboutText) {
    EXPECT_EQ(InformationText("Bordures", "borders.dll", std::string("Anne"), "Dessine un cadre."),
              "Bordures\n\r\nNom de fichier: borders.dll\r\nAuteur: Anne\r\n\r\nDessine un cadre.");
    // A missing author becomes "(inconnu)", and an empty about text still leaves the blank line
    // that precedes it.
    EXPECT_EQ(InformationText("B", "b.dll", std::nullopt, ""),
              "B\n\r\nNom de fichier: b.dll\r\nAuteur: (inconnu)\r\n\r\n");
}

TEST(ComponentTexts, AddingSaysInstalledOrKept) {
    EXPECT_EQ(AddedText("Bordures", true), "Composant Installé : Bordures");
    EXPECT_EQ(AddedText("Bordures", false),
              "Un composant portant ce nom de fichier est déjà installé : il a été conservé (Bordures).");
}

}  // namespace
}  // namespace quillon::components
