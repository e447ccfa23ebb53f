/*
 * Checks how the editor moves between labels and the jumps to them: which target a caret position
 * stands for, where a label is declared, which lines jump to it, and which labels a typed filter
 * keeps. Names match without regard to case or a leading colon, and eof counts as no label
 * throughout. Positions are 0-based, and a missing answer is an empty optional or an empty list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/core/label_navigation.h"

namespace quillon::analysis {
namespace {

// The caret may stand on the jump word or on the target. In "if errorlevel 1 goto erreur" the jump
// begins at column 16, so 22 gives the target and 3 gives nothing. A goto that is merely echoed or
// commented is no jump.
TEST(LabelNavigationTest, JumpTargetUnderTheCaret) {
    struct Case {
        const char* line;
        std::size_t column;
        // Keeps the case typed in the script but drops the colon.
        std::optional<std::string> target;
    };
    const Case cases[] = {
        {"goto fin", 6, "fin"},
        {"GOTO :Fin", 0, "Fin"},
        {"  call :sous_prog arg", 10, "sous_prog"},
        {"if errorlevel 1 goto erreur", 22, "erreur"},
        {"if errorlevel 1 goto erreur", 3, std::nullopt},  // on the condition
        {"echo a & goto :suite", 16, "suite"},
        {"goto :eof", 6, std::nullopt},
        {"goto EOF", 6, std::nullopt},
        {"goto %choix%", 6, std::nullopt},
        {"call autre.bat", 6, std::nullopt},
        {"echo goto fin", 9, std::nullopt},
        {"rem goto fin", 9, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(JumpTargetAt(test.line, test.column), test.target) << test.line << " at " << test.column;
}

// "fin" is declared at index 6 despite its indentation, and the line starting with "::" is neither
// declaration nor jump. The existing "goto :eof" is not listed as a jump to eof.
TEST(LabelNavigationTest, DeclarationsAndJumpsMatchWithoutCaseOrColon) {
    const std::vector<std::string> lines = {"@echo off", "call :Sous", "goto FIN",
                                            ":sous",     "echo s",     "goto :eof",
                                            "  :fin",    "goto :Fin",  "::fin est un commentaire"};
    EXPECT_EQ(FindLabelDeclaration(lines, "fin"), 6);
    EXPECT_EQ(FindLabelDeclaration(lines, ":SOUS"), 3);
    EXPECT_EQ(FindLabelDeclaration(lines, "absent"), std::nullopt);
    EXPECT_EQ(FindJumpsTo(lines, "fin"), (std::vector<std::int32_t>{2, 7}));
    EXPECT_EQ(FindJumpsTo(lines, ":sous"), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(FindJumpsTo(lines, "eof"), std::vector<std::int32_t>{});
}

TEST(LabelNavigationTest, LabelsListedAndFilteredAsTyped) {
    const std::vector<std::string> lines = {":Debut", "echo", ":menu_principal", ":: pas un label", ":FinMenu rem"};
    const std::vector<LabelLine> labels = ListLabels(lines);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2].name, "FinMenu");
    // The index counts the skipped lines too, so it leads to the line in the document.
    EXPECT_EQ(labels[2].lineIndex, 4);
    const auto names = [](const std::vector<LabelLine>& kept) {
        std::vector<std::string> result;
        for (const LabelLine& label : kept)
            result.push_back(label.name);
        return result;
    };
    // The filter matches anywhere in the name and keeps the document's order. A typed colon is
    // ignored, and an empty filter keeps the whole list.
    EXPECT_EQ(names(FilterLabels(labels, "MENU")), (std::vector<std::string>{"menu_principal", "FinMenu"}));
    EXPECT_EQ(names(FilterLabels(labels, ":deb")), (std::vector<std::string>{"Debut"}));
    EXPECT_EQ(FilterLabels(labels, "").size(), 3u);
    EXPECT_TRUE(FilterLabels(labels, "zzz").empty());
}

}  // namespace
}  // namespace quillon::analysis
