#pragma once
// Answers the error finder's two questions about labels for every line after one pass over the text, where
// asking them line by line would rescan the whole text for each label and each jump.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/core/substring_automaton.h"

namespace quillon::analysis {

class LabelIndex {
public:
    // `loweredLines` as text::LowerCaseCp1252 gives them; they must outlive the index.
    explicit LabelIndex(std::span<const std::string> loweredLines);

    // Whether the label `name` declared on line `lineIndex` counts as used: that line itself holds "goto" or
    // "call", or another line holds "goto" or "call" and also `name` anywhere (no word boundary). An empty name
    // is contained nowhere.
    bool IsLabelUsed(std::string_view name, std::int32_t lineIndex) const;

    // Whether a jump from line `lineIndex` to `target` finds its label: the end-of-file target always does;
    // otherwise another line must contain DeclarationNeedle(target) with no letter right after its first
    // occurrence in that line.
    bool IsLabelDeclared(std::string_view target, std::int32_t lineIndex) const;

    bool HasJumpWord(std::int32_t lineIndex) const;

private:
    // Lines whose first occurrence of a needle ends its name: the first such line, and whether there are more.
    struct DeclaringLines {
        std::int32_t first = -1;
        bool several = false;
    };

    void IndexUsedNames();
    void IndexDeclaringLines();
    bool ScanIsLabelUsed(std::string_view name) const;
    bool ScanIsLabelDeclared(std::string_view needle, std::int32_t lineIndex) const;

    std::span<const std::string> lines_;
    std::vector<bool> hasJumpWord_;
    SubstringAutomaton declaredNames_;
    std::vector<bool> nameUsed_;
    SubstringAutomaton jumpNeedles_;
    std::vector<DeclaringLines> declaringLines_;
};

}  // namespace quillon::analysis
