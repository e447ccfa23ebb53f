/*
 * Finds label errors by lowering every line, indexing the lowered text once with LabelIndex, then
 * walking the lines in order. On each line the declaration is judged before the jump, which gives
 * the findings their order. Findings collect in a separate list and move into the result at the
 * end, while the counters and the NT flag change during the walk.
 */
#include "analysis/core/error_finder.h"

#include <unordered_set>

#include "analysis/core/error_finder_texts.h"
#include "analysis/core/label_index.h"
#include "analysis/core/label_rules.h"
#include "core/text/line_text.h"

namespace quillon::analysis {

ErrorFinderResult FindErrors(std::span<const std::string> lines, std::string_view fileName) {
    return FindErrors(lines, fileName, LineProgress());
}

ErrorFinderResult FindErrors(std::span<const std::string> lines,
                             std::string_view fileName,
                             const LineProgress& beforeLine) {
    // The index, the names in declaredNames and each `line` are views into these strings, so the
    // vector must not change once the index is built.
    std::vector<std::string> lowered;
    lowered.reserve(lines.size());
    for (const std::string& line : lines)
        lowered.push_back(text::LowerCaseCp1252(line));
    const LabelIndex labels(lowered);

    ErrorFinderResult result;
    SyntaxeErrorList findings;
    std::unordered_set<std::string_view> declaredNames;
    for (std::size_t i = 0; i < lowered.size(); ++i) {
        const std::string_view line = lowered[i];
        const auto lineIndex = static_cast<std::int32_t>(i);
        if (beforeLine)
            beforeLine(lineIndex, result);
        if (const auto name = FindDeclaredLabel(line)) {
            // The counters rise only when AddSyntaxeError returns true, so they follow its answer
            // rather than the number of problems met.
            if (!labels.IsLabelUsed(*name, lineIndex) &&
                findings.AddSyntaxeError(OrphanLabelMessage(fileName, lineIndex, *name), kSeverityAdvice, lineIndex))
                ++result.warningCount;
            // The insert is part of the test: the first declaration of a name stores it and
            // passes, a later one fails to insert and is reported. Testing HasJumpWord first keeps
            // a line like "goto :fin" from storing "fin" and making the real label look
            // redeclared.
            if (!labels.HasJumpWord(lineIndex) && !declaredNames.insert(*name).second &&
                findings.AddSyntaxeError(RedeclaredLabelMessage(fileName, lineIndex, *name), kSeverityError, lineIndex))
                ++result.errorCount;
        }
        if (const auto target = FindJumpTarget(line); target && !target->empty()) {
            if (IsEndOfFileTarget(*target))
                result.NtSyntaxFound = true;
            else if (!labels.IsLabelDeclared(*target, lineIndex) &&
                     findings.AddSyntaxeError(UndeclaredTargetMessage(fileName, lineIndex, *target), kSeverityError,
                                              lineIndex))
                ++result.errorCount;
        }
    }
    result.SyntaxeErrors = findings.TakeFindings();
    return result;
}

}  // namespace quillon::analysis
