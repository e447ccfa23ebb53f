#pragma once
// The byte offset where each line starts, kept in a gap vector. An edit moves every later start by the same
// amount; that shift is recorded once as a pending offset for all lines after a step line and applied lazily as the
// step line moves, so typing on one line touches no other entry.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document/gap_vector.h"

namespace quillon::document {

class LineIndex {
public:
    LineIndex();

    // `starts` begins with 0 and is ascending.
    void Reset(const std::vector<std::uint32_t>& starts);

    std::size_t LineCount() const { return starts_.Size(); }
    std::size_t LineStart(std::size_t line) const {
        const std::uint32_t stored = starts_[line];
        return line > stepLine_ ? std::uint32_t(stored + stepDelta_) : stored;
    }
    // The last line whose start is at or before `offset`.
    std::size_t LineOf(std::size_t offset) const;

    // Makes room for `count` more lines, so that a Replace adding at most that many lines net cannot fail.
    void Reserve(std::size_t count) { starts_.Reserve(count); }

    // Removes the starts of lines afterLine+1 .. afterLine+removed, shifts the starts of every later line by
    // `shift` bytes and inserts `addedCount` starts as those of lines afterLine+1 onwards: forEachAdded(add) calls
    // add(start) with each of them, absolute and ascending. Allocates nothing when Reserve made room.
    template <typename ForEachAdded>
    void Replace(std::size_t afterLine,
                 std::size_t removed,
                 std::size_t addedCount,
                 std::int64_t shift,
                 ForEachAdded&& forEachAdded) {
        MoveStepTo(afterLine);
        starts_.Erase(afterLine + 1, removed);
        if (afterLine + 1 == LineCount()) {
            stepDelta_ = 0;  // nothing follows, so nothing is pending
        } else {
            stepDelta_ += static_cast<std::uint32_t>(shift);
        }
        if (addedCount == 0)
            return;
        std::uint32_t* stored = starts_.InsertUninitialized(afterLine + 1, addedCount);
        [[maybe_unused]] std::uint32_t* const end = stored + addedCount;
        forEachAdded(
            [&stored, this](std::size_t start) { *stored++ = static_cast<std::uint32_t>(start) - stepDelta_; });
        assert(stored == end);
    }

    std::size_t MemoryBytes() const { return starts_.CapacityBytes(); }

private:
    void MoveStepTo(std::size_t line);
    void AddToStoredRange(std::size_t first, std::size_t count, std::uint32_t amount);

    GapVector<std::uint32_t> starts_;
    // Stored starts of lines after stepLine_ lack stepDelta_ (modulo 2^32, so a negative shift needs no sign).
    std::size_t stepLine_ = 0;
    std::uint32_t stepDelta_ = 0;
};

}  // namespace quillon::document
