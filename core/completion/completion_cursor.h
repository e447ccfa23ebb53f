#pragma once
// Which row of a filtered completion list is selected and which row is at the top of the visible window. The
// selection always stays visible; moves are clamped to the list, they never wrap.

#include <cstddef>
#include <optional>

namespace quillon::completion {

class CompletionCursor {
public:
    explicit CompletionCursor(std::size_t visibleRows) : visibleRows_(visibleRows == 0 ? 1 : visibleRows) {}

    // A new filtered list: the first row is selected and shown at the top.
    void Reset(std::size_t count);

    std::size_t Count() const { return count_; }
    std::size_t VisibleRows() const { return visibleRows_; }
    // Meaningless when the list is empty.
    std::size_t Selected() const { return selected_; }
    std::size_t Top() const { return top_; }
    std::size_t MaxTop() const { return count_ > visibleRows_ ? count_ - visibleRows_ : 0; }

    void Select(std::size_t row);
    void MoveBy(long delta);
    void PageUp() { MoveBy(-static_cast<long>(visibleRows_)); }
    void PageDown() { MoveBy(static_cast<long>(visibleRows_)); }
    void Home() { Select(0); }
    void End() { Select(count_ == 0 ? 0 : count_ - 1); }
    // Scrolls without moving the selection, as the scroll bar does.
    void ScrollTo(std::size_t top);

    // The list row shown at a visible position, if that position holds one.
    std::optional<std::size_t> RowAtVisiblePosition(std::size_t position) const;

private:
    std::size_t visibleRows_;
    std::size_t count_ = 0;
    std::size_t selected_ = 0;
    std::size_t top_ = 0;
};

}  // namespace quillon::completion
