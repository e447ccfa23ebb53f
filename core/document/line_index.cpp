/*
 * Builds, searches and lazily shifts the table of line starts. Both lookups share one binary
 * search over values that already include the pending shift, so neither has to move the step line
 * first. Replace calls MoveStepTo before it touches any entry, which settles the stored values up
 * to the edited line.
 */
#include "core/document/line_index.h"

#include <algorithm>

namespace quillon::document {

namespace {

// The last line in [0, lineCount) whose value is at or before `offset`; valueOf ascends and is 0 at line 0.
template <typename ValueOf>
std::size_t LastLineAtOrBefore(std::size_t lineCount, std::size_t offset, ValueOf&& valueOf) {
    std::size_t low = 0;
    std::size_t high = lineCount;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (valueOf(middle) <= offset) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

LineIndex::LineIndex() {
    const Entry first{};
    entries_.Insert(0, &first, 1);
}

void LineIndex::Reset(const std::vector<Entry>& entries) {
    // A small spare gap: a loaded file usually gains few lines before it is saved.
    const std::size_t spare = entries.size() / 64 + 64;
    Entry* out = entries_.PrepareForOverwrite(entries.size(), spare);
    std::copy(entries.begin(), entries.end(), out);
    // The new entries are complete, so a shift still pending for the old ones must not reach them.
    stepLine_ = 0;
    stepDelta_ = {};
}

std::size_t LineIndex::LineOf(std::size_t offset) const {
    return LastLineAtOrBefore(LineCount(), offset, [this](std::size_t line) { return LineStart(line); });
}

std::size_t LineIndex::LineOfCrLfOffset(std::size_t offset) const {
    return LastLineAtOrBefore(LineCount(), offset, [this](std::size_t line) { return CrLfLineStart(line); });
}

void LineIndex::AddToStoredRange(std::size_t first, std::size_t count, Entry amount) {
    const auto add = [amount](Entry& entry) {
        entry.start += amount.start;
        entry.shortBreaksBefore += amount.shortBreaksBefore;
    };
    for (Entry& entry : entries_.MutablePieceBeforeGap(first, count))
        add(entry);
    for (Entry& entry : entries_.MutablePieceAfterGap(first, count))
        add(entry);
}

void LineIndex::MoveStepTo(std::size_t line) {
    if (stepDelta_.start != 0 || stepDelta_.shortBreaksBefore != 0) {
        if (line > stepLine_) {
            AddToStoredRange(stepLine_ + 1, line - stepLine_, stepDelta_);
        } else if (line < stepLine_) {
            // Entries line+1 to stepLine_ already hold the shift and would get it twice when read,
            // so it is taken out again; adding 0u - 3 subtracts 3.
            AddToStoredRange(line + 1, stepLine_ - line,
                             {std::uint32_t(0u - stepDelta_.start), std::uint32_t(0u - stepDelta_.shortBreaksBefore)});
        }
    }
    stepLine_ = line;
}

}  // namespace quillon::document
