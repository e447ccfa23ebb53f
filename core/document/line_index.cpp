#include "core/document/line_index.h"

#include <algorithm>

namespace quillon::document {

LineIndex::LineIndex() {
    const std::uint32_t first = 0;
    starts_.Insert(0, &first, 1);
}

void LineIndex::Reset(const std::vector<std::uint32_t>& starts) {
    // A small spare gap: a loaded file usually gains few lines before it is saved.
    const std::size_t spare = starts.size() / 64 + 64;
    std::uint32_t* out = starts_.PrepareForOverwrite(starts.size(), spare);
    std::copy(starts.begin(), starts.end(), out);
    stepLine_ = 0;
    stepDelta_ = 0;
}

std::size_t LineIndex::LineOf(std::size_t offset) const {
    std::size_t low = 0;
    std::size_t high = LineCount();
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (LineStart(middle) <= offset) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

void LineIndex::AddToStoredRange(std::size_t first, std::size_t count, std::uint32_t amount) {
    for (std::uint32_t& start : starts_.MutablePieceBeforeGap(first, count))
        start += amount;
    for (std::uint32_t& start : starts_.MutablePieceAfterGap(first, count))
        start += amount;
}

void LineIndex::MoveStepTo(std::size_t line) {
    if (stepDelta_ != 0) {
        if (line > stepLine_) {
            AddToStoredRange(stepLine_ + 1, line - stepLine_, stepDelta_);
        } else if (line < stepLine_) {
            AddToStoredRange(line + 1, stepLine_ - line, std::uint32_t(0u - stepDelta_));
        }
    }
    stepLine_ = line;
}

}  // namespace quillon::document
