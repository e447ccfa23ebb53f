/*
 * Keeps the selected row and the top row in step: MoveBy stops at zero and passes on to Select,
 * which stops at the last row and scrolls no further than needed.
 */
#include "core/completion/completion_cursor.h"

#include <algorithm>

namespace quillon::completion {

void CompletionCursor::Reset(std::size_t count) {
    count_ = count;
    selected_ = 0;
    top_ = 0;
}

void CompletionCursor::Select(std::size_t row) {
    if (count_ == 0)
        return;
    selected_ = std::min(row, count_ - 1);
    // With 8 visible rows and top_ at 0, selecting row 10 makes top_ 3.
    if (selected_ < top_)
        top_ = selected_;
    else if (selected_ >= top_ + visibleRows_)
        top_ = selected_ + 1 - visibleRows_;
}

void CompletionCursor::MoveBy(long delta) {
    if (count_ == 0)
        return;
    // Signed, because an unsigned result below 0 would wrap to a huge row.
    const long target = static_cast<long>(selected_) + delta;
    Select(target < 0 ? 0 : static_cast<std::size_t>(target));
}

void CompletionCursor::ScrollTo(std::size_t top) {
    top_ = std::min(top, MaxTop());
}

std::optional<std::size_t> CompletionCursor::RowAtVisiblePosition(std::size_t position) const {
    if (position >= visibleRows_ || top_ + position >= count_)
        return std::nullopt;
    return top_ + position;
}

}  // namespace quillon::completion
