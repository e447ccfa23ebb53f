#pragma once
// The byte offset where each line starts, kept in a gap vector. An edit moves every later start by the same
// amount; that shift is recorded once as a pending offset for all lines after a step line and applied lazily as the
// step line moves, so typing on one line touches no other entry.

#include <cstddef>
#include <cstdint>
#include <span>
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

    // Removes the starts of lines afterLine+1 .. afterLine+removed, shifts the starts of every later line by
    // `shift` bytes and inserts `added` (absolute, ascending) as the starts of lines afterLine+1 onwards.
    void Replace(std::size_t afterLine, std::size_t removed, std::span<const std::size_t> added, std::int64_t shift);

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
