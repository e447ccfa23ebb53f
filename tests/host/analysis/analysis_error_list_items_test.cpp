// What the error list shows for an analysis and which finding a double-clicked item stands for.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/core/error_finder.h"
#include "analysis/core/error_finder_texts.h"
#include "analysis/core/error_list_items.h"

namespace quillon::analysis {
namespace {

// The items are built from real analyses, so these tests also depend on which findings FindErrors
// gives and in what order.
ErrorFinderResult Analyse(const std::vector<std::string>& lines) {
    return FindErrors(lines, "essai.bat");
}

// The list holds one more item than there are findings when a jump to the end of the file was
// seen. That extra line goes on top even though the jump stands on the second line of the script,
// and it is not counted as an error.
TEST(ErrorListItems, EndOfFileLineComesFirstWithTheWarningPicture) {
    const ErrorFinderResult result = Analyse({"goto fin", "goto :eof", ":orphelin"});
    // The flag and the two findings are preconditions: without them the item positions below would
    // mean something else.
    ASSERT_TRUE(result.NtSyntaxFound);
    ASSERT_EQ(result.SyntaxeErrors.size(), 2u);
    const std::vector<ErrorListItem> items = ErrorListItems(result);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, EndOfFileTargetMessage());
    EXPECT_FALSE(items[0].isError);
    EXPECT_EQ(items[1].text, result.SyntaxeErrors[0].MessageText);
    EXPECT_TRUE(items[1].isError) << "undeclared target";
    EXPECT_EQ(items[2].text, result.SyntaxeErrors[1].MessageText);
    EXPECT_FALSE(items[2].isError) << "orphan label";
}

// Without the extra line, item i is finding i. The orphan label comes first here because it stands
// on the first line, not because of its severity.
TEST(ErrorListItems, WithoutEndOfFileJumpTheFindingsAreTheItems) {
    const ErrorFinderResult result = Analyse({":orphelin", "goto fin"});
    const std::vector<ErrorListItem> items = ErrorListItems(result);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, result.SyntaxeErrors[0].MessageText);
    EXPECT_FALSE(items[0].isError);
    EXPECT_TRUE(items[1].isError);
}

// Two findings are assumed in each row. With the end-of-file line on top the finding is item - 1,
// so item 2 gives finding 1 and item 3 is past the end; without it the two numbers are equal.
struct MappingCase {
    const char* label;
    bool endOfFileLine;
    // The 0-based row in the list, or -1 when nothing is selected.
    int item;
    // Empty when the item stands for no finding: no selection, the end-of-file line itself, or a
    // row beyond the last one.
    std::optional<std::size_t> finding;
};

// clang-format off
const MappingCase kMappingCases[] = {
    {"no selection",                                  false, -1, std::nullopt},
    {"first item is the first finding",               false, 0,  0},
    {"last item is the last finding",                 false, 1,  1},
    {"past the findings",                             false, 2,  std::nullopt},
    {"end-of-file line does nothing",                 true,  0,  std::nullopt},
    {"item after the end-of-file line is finding 0",  true,  1,  0},
    {"last item with the end-of-file line",           true,  2,  1},
    {"past the findings with the end-of-file line",   true,  3,  std::nullopt},
    {"no selection with the end-of-file line",        true,  -1, std::nullopt},
};
// clang-format on

TEST(ErrorListItems, ItemMapsToItsFinding) {
    for (const MappingCase& c : kMappingCases) {
        std::vector<std::string> lines = {":orphelin", "goto fin"};
        // Adds the top line to the list without adding a finding, so the same two findings serve
        // both halves of the table.
        if (c.endOfFileLine)
            lines.push_back("goto :EOF");
        const ErrorFinderResult result = Analyse(lines);
        // Checks the premise of the table before an item is mapped.
        ASSERT_EQ(result.SyntaxeErrors.size(), 2u) << c.label;
        const std::optional<std::size_t> finding = FindingOfItem(result, c.item);
        EXPECT_EQ(finding, c.finding) << c.label << ": item " << c.item << " gave "
                                      << (finding ? std::to_string(*finding) : std::string("none"));
    }
}

}  // namespace
}  // namespace quillon::analysis

namespace quillon::analysis {
namespace {

// The callback runs once before each line and not again after the last one, so three lines give
// the indexes 0, 1 and 2. The counts it sees exclude the line about to be read: 0 before the
// orphan label, 1 before the undeclared jump, 2 before the echo.
TEST(ErrorFinderProgress, CalledBeforeEachLineWithTheCountsSoFar) {
    // The echo line gives no finding; it is there so that the callback still runs after the second
    // one has been counted.
    const std::vector<std::string> lines = {":orphelin", "goto fin", "echo fin"};
    std::vector<std::int32_t> indexes;
    std::vector<int> countsBefore;  // errors + warnings reached before each line
    const ErrorFinderResult result =
        FindErrors(lines, "essai.bat", [&](std::int32_t lineIndex, const ErrorFinderResult& soFar) {
            indexes.push_back(lineIndex);
            // The numbers are copied out at once because soFar is a reference to a result that is
            // still growing.
            countsBefore.push_back(soFar.errorCount + soFar.warningCount);
        });
    EXPECT_EQ(indexes, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(countsBefore, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(result.errorCount + result.warningCount, 2);
}

}  // namespace
}  // namespace quillon::analysis
