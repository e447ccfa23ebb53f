/*
 * Precomputes which declared names occur on jump lines and which lines declare each jump target.
 * The constructor gathers all names and needles as patterns, builds both automatons, then runs
 * each over the text to fill a table indexed by pattern number. The queries look a pattern up and
 * read its entry, and fall back to scanning the lines when the pattern is unknown. Names and
 * targets must be lowered like the lines, or the lookups miss.
 */
#include "analysis/core/label_index.h"

#include "analysis/core/label_rules.h"
#include "core/text/line_text.h"

namespace quillon::analysis {

LabelIndex::LabelIndex(std::span<const std::string> loweredLines) : lines_(loweredLines) {
    hasJumpWord_.reserve(lines_.size());
    for (const std::string& line : lines_) {
        hasJumpWord_.push_back(ContainsJumpWord(line));
        if (const auto name = FindDeclaredLabel(line); name && !name->empty())
            declaredNames_.AddPattern(*name);
        // The end-of-file target needs no needle, since IsLabelDeclared accepts it before any
        // lookup.
        if (const auto target = FindJumpTarget(line); target && !target->empty() && !IsEndOfFileTarget(*target))
            jumpNeedles_.AddPattern(DeclarationNeedle(*target));
    }
    // Both automatons need all their patterns before Build, and the two indexing passes need the
    // built automatons, so this order is fixed.
    declaredNames_.Build();
    jumpNeedles_.Build();
    IndexUsedNames();
    IndexDeclaringLines();
}

// Lines without a jump word are skipped, so a declaration such as ":fin" does not mark its own
// name as used. The line of the use need not be stored: a declaring line that holds a jump word is
// already settled by IsLabelUsed.
void LabelIndex::IndexUsedNames() {
    nameUsed_.assign(static_cast<std::size_t>(declaredNames_.PatternCount()), false);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (!hasJumpWord_[i])
            continue;
        declaredNames_.ForEachMatch(lines_[i], [this](std::int32_t name, std::size_t) {
            if (nameUsed_[static_cast<std::size_t>(name)])
                return false;
            nameUsed_[static_cast<std::size_t>(name)] = true;
            return true;
        });
    }
}

void LabelIndex::IndexDeclaringLines() {
    declaringLines_.assign(static_cast<std::size_t>(jumpNeedles_.PatternCount()), DeclaringLines{});
    // Only a needle's first occurrence in a line decides; the line that last saw each needle tells which.
    std::vector<std::int32_t> lastSeenLine(declaringLines_.size(), -1);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = lines_[i];
        const auto lineIndex = static_cast<std::int32_t>(i);
        jumpNeedles_.ForEachMatch(line, [&](std::int32_t needle, std::size_t last) {
            std::int32_t& seen = lastSeenLine[static_cast<std::size_t>(needle)];
            if (seen == lineIndex)
                return false;
            // The line is recorded before the next character is tested, so a rejected first
            // occurrence still closes the line for this needle. In ":final :fin" the needle ":fin"
            // first occurs inside ":final" and is refused, and the later one does not count.
            // FirstOccurrenceEndsName applies the same rule for the scan, so the two must change
            // together.
            seen = lineIndex;
            const std::size_t after = last + 1;
            if (after < line.size() && IsLabelLetter(static_cast<unsigned char>(line[after])))
                return true;
            DeclaringLines& declaring = declaringLines_[static_cast<std::size_t>(needle)];
            if (declaring.first < 0)
                declaring.first = lineIndex;
            else
                declaring.several = true;
            return true;
        });
    }
}

bool LabelIndex::HasJumpWord(std::int32_t lineIndex) const {
    return lineIndex >= 0 && static_cast<std::size_t>(lineIndex) < hasJumpWord_.size() &&
           hasJumpWord_[static_cast<std::size_t>(lineIndex)];
}

bool LabelIndex::IsLabelUsed(std::string_view name, std::int32_t lineIndex) const {
    name = text::TrimBlanks(name);
    // This test comes before the empty-name test, so even an empty name counts as used on a line
    // with a jump word.
    if (HasJumpWord(lineIndex))
        return true;
    if (name.empty())
        return false;
    const std::int32_t id = declaredNames_.FindPattern(name);
    return id >= 0 ? nameUsed_[static_cast<std::size_t>(id)] : ScanIsLabelUsed(name);
}

bool LabelIndex::IsLabelDeclared(std::string_view target, std::int32_t lineIndex) const {
    if (IsEndOfFileTarget(target))
        return true;
    const std::string needle = DeclarationNeedle(target);
    const std::int32_t id = jumpNeedles_.FindPattern(needle);
    if (id < 0)
        return ScanIsLabelDeclared(needle, lineIndex);
    const DeclaringLines& declaring = declaringLines_[static_cast<std::size_t>(id)];
    // A line "goto :fin" contains the needle ":fin" itself and is recorded like a declaration. If
    // it is the only such line, `first` equals lineIndex and the target is undeclared. Two or more
    // recorded lines guarantee one other than the asking line, so `several` settles it without a
    // list.
    return declaring.several || (declaring.first >= 0 && declaring.first != lineIndex);
}

// Names and targets that no line declares or jumps to are not indexed; they are rare questions, answered by a
// plain scan so that the answer is right for any name.
bool LabelIndex::ScanIsLabelUsed(std::string_view name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (hasJumpWord_[i] && std::string_view(lines_[i]).find(name) != std::string_view::npos)
            return true;
    }
    return false;
}

bool LabelIndex::ScanIsLabelDeclared(std::string_view needle, std::int32_t lineIndex) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (static_cast<std::int32_t>(i) != lineIndex && FirstOccurrenceEndsName(lines_[i], needle))
            return true;
    }
    return false;
}

}  // namespace quillon::analysis
