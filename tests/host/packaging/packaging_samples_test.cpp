// The sample batch files installed in "Exemples": each one as the editor would open it must pass the error finder
// without any finding, and be saved as the Windows ANSI text with CR LF breaks that the command interpreter reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/core/error_finder.h"
#include "core/encoding/utf.h"
#include "core/text/lines.h"

namespace quillon::packaging {
namespace {

const std::filesystem::path kSamplesFolder = QUILLON_SAMPLES_FOLDER;

std::vector<std::filesystem::path> Samples() {
    std::vector<std::filesystem::path> samples;
    for (const auto& entry : std::filesystem::directory_iterator(kSamplesFolder))
        samples.push_back(entry.path());
    std::sort(samples.begin(), samples.end());
    return samples;
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A lead byte of an accented Latin letter followed by a continuation byte: what a UTF-8 editor writes for "é".
bool LooksLikeUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if ((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF)
            return true;
    }
    return false;
}

TEST(ShippedSamples, TheFourSamplesAreShipped) {
    std::vector<std::string> names;
    for (const auto& sample : Samples())
        names.push_back(sample.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"Boucle.bat", "ExpansionRetardee.bat", "Menu.bat", "Sauvegarde.bat"}));
}

TEST(ShippedSamples, EachPassesTheErrorFinderAndIsCommentedAnsiTextWithCrLfBreaks) {
    for (const auto& sample : Samples()) {
        const std::string name = sample.filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(sample);
        const text::SplitText text = text::SplitLines(bytes);
        EXPECT_EQ(text.lineBreak, text::LineBreak::CrLf);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'))
            << "a lone CR or LF among the CR LF breaks";
        EXPECT_FALSE(LooksLikeUtf8(bytes));
        ASSERT_FALSE(text.lines.empty());
        EXPECT_EQ(text.lines.front(), "@echo off");
        EXPECT_GE(std::count_if(text.lines.begin(), text.lines.end(),
                                [](const std::string& line) { return line.starts_with("rem "); }),
                  3);

        const analysis::ErrorFinderResult result = analysis::FindErrors(text.lines, name);
        for (const analysis::TSyntaxeError& finding : result.SyntaxeErrors)
            ADD_FAILURE() << encoding::Cp1252ToUtf8(finding.MessageText);
        EXPECT_EQ(result.errorCount, 0);
        EXPECT_EQ(result.warningCount, 0);
        EXPECT_FALSE(result.NtSyntaxFound) << "a jump to the end-of-file target is reported as NT-only";
    }
}

}  // namespace
}  // namespace quillon::packaging
