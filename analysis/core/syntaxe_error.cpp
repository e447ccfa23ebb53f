/*
 * Collects findings in order, using a set of their texts to recognise repeats.
 */
#include "analysis/core/syntaxe_error.h"

#include <utility>

namespace quillon::analysis {

bool SyntaxeErrorList::AddSyntaxeError(std::string_view messageText, std::uint8_t severity, std::int32_t lineIndex) {
    const auto [position, inserted] = texts_.emplace(messageText);
    if (!inserted)
        return false;
    findings_.push_back(TSyntaxeError{*position, severity, lineIndex});
    return true;
}

std::vector<TSyntaxeError> SyntaxeErrorList::TakeFindings() {
    // Forgetting the texts along with the findings lets the same message be added again
    // afterwards.
    texts_.clear();
    return std::exchange(findings_, {});
}

}  // namespace quillon::analysis
