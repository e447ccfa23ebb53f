// FindErrors and the label index hold to the plain rescanning version on random batch-like documents made from a
// small vocabulary: labels that are prefixes of one another, jumps with and without colons, calls, "goto" inside
// words and echo or rem lines, blank and %variable% targets, times, mixed case and the odd non-ASCII byte.

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/error_finder.h"
#include "analysis/core/label_index.h"
#include "analysis/core/label_rules.h"
#include "core/text/line_text.h"
#include "tests/host/analysis/analysis_reference.h"
#include "tests/host/analysis/analysis_test_support.h"

namespace quillon::analysis {
namespace {

// "fin" starts both "final" and "fin:x", so a search for the short name also hits inside the
// longer ones. "fin:x" carries a colon inside the name, and "eof" is a name that lines can declare
// as well as a target that counts as declared without any line.
constexpr std::array<std::string_view, 10> kNames = {"fin", "final", "debut", "a",   "sub",
                                                     "x1",  "eof",   "fin:x", "nfi", "_z"};

// All draws come from one generator, so a document depends on the seed and on every draw before
// it. Adding, dropping or reordering a Pick changes the documents that follow.
class RandomBatch {
public:
    explicit RandomBatch(std::uint32_t seed) : random_(seed) {}

    std::vector<std::string> Document(int maxLines) {
        // The count runs from 0 to maxLines inclusive, so empty documents turn up too:
        // Document(12) gives 0 to 12 lines.
        std::vector<std::string> lines(Pick(static_cast<std::size_t>(maxLines) + 1));
        for (std::string& line : lines) {
            // One to three fragments are joined with no separator, which yields forms Fragment
            // does not list: "goto" followed by ":fin" becomes "goto:fin".
            const std::size_t fragments = 1 + Pick(3);
            for (std::size_t f = 0; f < fragments; ++f)
                line += Fragment();
            // Mixing comes after joining, so keywords and names alike can get capitals.
            MixCase(line);
        }
        return lines;
    }

    std::string_view Name() { return kNames[Pick(kNames.size())]; }

private:
    // The distribution includes both bounds, hence count - 1: Pick(3) gives 0, 1 or 2. The count
    // must be at least 1, because 0 - 1 wraps to the largest std::size_t.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

    std::string Fragment() {
        const std::string name(Name());
        // Pick(18) gives 0 to 17, and 17 falls to the default, so about one fragment in eighteen
        // is empty and a whole line can stay empty.
        switch (Pick(18)) {
            case 0:
                return ":" + name;
            case 1:
                return "  :" + name + " ";
            case 2:
                return "goto " + name;
            case 3:
                return "goto :" + name;
            case 4:
                return "if errorlevel 1 goto " + name;
            case 5:
                return "goto  " + name;
            case 6:
                return "goto %choix%";
            case 7:
                return "goto";
            case 8:
                return "call :" + name;
            case 9:
                return "call " + name + ".bat";
            case 10:
                return "echo gotoxy " + name;
            case 11:
                return "rem mygoto" + name;
            case 12:
                return "echo 12:30";
            case 13:
                return "echo Attention: " + name;
            case 14:
                return " ";
            case 15:
                return name;
            case 16:
                // Pick(5) covers the five characters and leaves out the closing null. 0xC9 and
                // 0xE9 are the capital and small e acute of code page 1252, a pair that lowering
                // ASCII letters alone would not bring together.
                return std::string(1, "\b:\xC9\xE9%"[Pick(5)]);
            default:
                return "";
        }
    }

    void MixCase(std::string& line) {
        for (char& c : line) {
            // Pick is reached only for a to z, so other bytes stay as they are and use up no draw.
            if (c >= 'a' && c <= 'z' && Pick(4) == 0)
                c = static_cast<char>(c - 'a' + 'A');
        }
    }

    std::mt19937 random_;
};

TEST(ErrorFinderReferenceTest, SameFindingsAsRescanningOnRandomDocuments) {
    // The seed makes runs repeatable, but the standard leaves the algorithm of
    // uniform_int_distribution to the library: a round number leads back to the same document only
    // with the same standard library.
    RandomBatch random(20240611);
    for (int round = 0; round < 3000; ++round) {
        const std::vector<std::string> lines = random.Document(12);
        const ErrorFinderResult expected = reference::FindErrorsByRescanning(lines, "essai.bat");
        const ErrorFinderResult actual = FindErrors(lines, "essai.bat");
        ASSERT_EQ(actual.SyntaxeErrors, expected.SyntaxeErrors) << "round " << round << "\n" << DescribeLines(lines);
        ASSERT_EQ(actual.NtSyntaxFound, expected.NtSyntaxFound) << DescribeLines(lines);
        ASSERT_EQ(actual.errorCount, expected.errorCount) << DescribeLines(lines);
        ASSERT_EQ(actual.warningCount, expected.warningCount) << DescribeLines(lines);
    }
}

// Ten names spread over up to 300 lines make the same labels and jumps recur many times. The
// rounds are few because rescanning is slow at this length, and a failure names the round instead
// of printing the lines.
TEST(ErrorFinderReferenceTest, LongerDocumentsWithManyRepeatedLabels) {
    RandomBatch random(77);
    for (int round = 0; round < 40; ++round) {
        const std::vector<std::string> lines = random.Document(300);
        const ErrorFinderResult expected = reference::FindErrorsByRescanning(lines, "long.bat");
        const ErrorFinderResult actual = FindErrors(lines, "long.bat");
        ASSERT_EQ(actual.SyntaxeErrors, expected.SyntaxeErrors) << "round " << round;
        ASSERT_EQ(actual.NtSyntaxFound, expected.NtSyntaxFound) << "round " << round;
    }
}

// The index answers for any name and target, also those no line declares or jumps to (answered by a scan).
TEST(LabelIndexTest, AnswersLikeRescanningForAnyNameAndLine) {
    RandomBatch random(4242);
    // Near misses of the vocabulary: a bare prefix, capitals, blanks around the name, one and two
    // colons, a name no fragment uses, a colon alone and nothing at all.
    const std::vector<std::string> extraQueries = {"fi", "FIN", " fin ", ":fin", "::fin", "zzz", ":", ""};
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string> lines = random.Document(10);
        std::vector<std::string> lowered;
        // The index is built from lines already lowered, while the reference functions below get
        // the lines as written. The queries go to both sides unchanged.
        for (const std::string& line : lines)
            lowered.push_back(text::LowerCaseCp1252(line));
        const LabelIndex index(lowered);
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(lines.size()); ++i) {
            std::vector<std::string> queries(extraQueries);
            for (const std::string_view name : kNames)
                queries.emplace_back(name);
            for (const std::string& query : queries) {
                // EXPECT lets the loops go on, so one run lists every query and line on which the
                // two sides differ.
                EXPECT_EQ(index.IsLabelUsed(query, i), reference::IsLabelUsed(lines, query, i))
                    << "IsLabelUsed('" << query << "', " << i << ")\n"
                    << DescribeLines(lines);
                EXPECT_EQ(index.IsLabelDeclared(query, i), reference::IsLabelDeclared(lines, query, i))
                    << "IsLabelDeclared('" << query << "', " << i << ")\n"
                    << DescribeLines(lines);
            }
        }
    }
}

}  // namespace
}  // namespace quillon::analysis
