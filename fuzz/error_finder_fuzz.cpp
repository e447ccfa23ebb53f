// The error finder on any text, held to the plain rescanning version the tests use: the same findings in the
// same order, the same counts. The label index answers both of its questions like rescanning for the names the
// text itself offers. The reference's work grows with the square of the line count: keep -max_len modest. The
// reference is compiled in here from tests/host, as the benchmarks do, since quillon_core does not hold it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/error_finder.h"
#include "analysis/core/label_index.h"
#include "core/text/line_text.h"
#include "core/text/lines.h"
#include "tests/host/analysis/analysis_reference.cpp"

namespace {

using namespace quillon;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool Same(const analysis::TSyntaxeError& a, const analysis::TSyntaxeError& b) {
    return a.MessageText == b.MessageText && a.Severity == b.Severity && a.LineIndex == b.LineIndex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = text::SplitLines(bytes).lines;

    const analysis::ErrorFinderResult expected = analysis::reference::FindErrorsByRescanning(lines, "essai.bat");
    const analysis::ErrorFinderResult actual = analysis::FindErrors(lines, "essai.bat");
    Check(actual.SyntaxeErrors.size() == expected.SyntaxeErrors.size());
    for (std::size_t i = 0; i < actual.SyntaxeErrors.size(); ++i)
        Check(Same(actual.SyntaxeErrors[i], expected.SyntaxeErrors[i]));
    Check(actual.NtSyntaxFound == expected.NtSyntaxFound);
    Check(actual.errorCount == expected.errorCount);
    Check(actual.warningCount == expected.warningCount);

    // Names and targets as a user might type them: each line's words as written and in lower case, with and
    // without a colon.
    std::vector<std::string> lowered;
    for (const std::string& line : lines)
        lowered.push_back(text::LowerCaseCp1252(line));
    const analysis::LabelIndex index(lowered);
    std::vector<std::string> queries = {"", ":", "eof", ":eof"};
    for (const std::string& line : lines) {
        if (queries.size() > 64)
            break;
        std::size_t start = 0;
        while (start <= line.size() && queries.size() <= 64) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos)
                end = line.size();
            std::string word = line.substr(start, end - start);
            if (!word.empty()) {
                queries.push_back(word);
                queries.push_back(text::LowerCaseCp1252(word));
                if (word.front() == ':')
                    queries.push_back(queries.back().substr(1));
            }
            start = end + 1;
        }
    }
    const auto lineCount = static_cast<std::int32_t>(lines.size());
    for (const std::string& query : queries) {
        for (std::int32_t line = 0; line < lineCount && line < 16; ++line) {
            Check(index.IsLabelUsed(query, line) == analysis::reference::IsLabelUsed(lines, query, line));
            Check(index.IsLabelDeclared(query, line) == analysis::reference::IsLabelDeclared(lines, query, line));
        }
    }
    return 0;
}
