/*
 * Scans the script once, runs each rule over that shared scan and returns the findings in line
 * order.
 */
#include <algorithm>

#include "analysis/core/check_rules.h"

namespace quillon::analysis {

std::vector<CheckFinding> CheckScript(CheckLines lines) {
    const ScriptScan scan = ScanScript(lines);
    std::vector<CheckFinding> findings;
    for (auto* rule : {CheckBlockVariables, CheckBangWithoutDelay, CheckParentheses, CheckSetBlanks,
                       CheckIfEmptyOperand, CheckExitWithoutB, CheckVanishingBang, CheckCodePage}) {
        std::vector<CheckFinding> found = rule(lines, scan);
        findings.insert(findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    // Stable, so findings on the same line keep the order of the rules above: CheckBlockVariables
    // comes before CheckCodePage.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.lineIndex < b.lineIndex; });
    return findings;
}

}  // namespace quillon::analysis
