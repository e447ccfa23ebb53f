#pragma once
// A sequence cut into consecutive blocks that share one allocation, each block a small gap buffer of its own: an edit
// moves a gap only inside its block, so its cost does not depend on where the previous edit was. A block short of
// room borrows the free space of its neighbours (moving only the blocks between); the allocation grows only when the
// free space of all blocks together is too small, so that reaching a size held before never allocates.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillon::document {

template <typename T>
class GapBlocks {
    static_assert(std::is_trivially_copyable_v<T>, "blocks are moved with memmove");

public:
    // Block elements [0, gapAt) lie at `start`, the gap follows, then elements [gapAt, size).
    struct Block {
        std::size_t start = 0;
        std::size_t capacity = 0;
        std::size_t size = 0;
        std::size_t gapAt = 0;
        std::size_t Gap() const { return capacity - size; }
    };

    GapBlocks() = default;
    GapBlocks(GapBlocks&&) noexcept = default;
    GapBlocks& operator=(GapBlocks&&) noexcept = default;

    // Takes memory laid out as `blocks` say: consecutive, the first at 0, the last ending at `capacity`.
    void Adopt(std::unique_ptr<T[]> data, std::size_t capacity, std::vector<Block> blocks) {
        data_ = std::move(data);
        capacity_ = capacity;
        blocks_ = std::move(blocks);
        size_ = 0;
        for (const Block& block : blocks_)
            size_ += block.size;
        assert(!blocks_.empty() && blocks_.back().start + blocks_.back().capacity == capacity_);
    }

    std::size_t BlockCount() const { return blocks_.size(); }
    std::size_t BlockSize(std::size_t block) const { return blocks_[block].size; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    std::size_t CapacityBytes() const { return capacity_ * sizeof(T) + blocks_.capacity() * sizeof(Block); }

    // Block table entries that can be added without allocating; ReserveBlocks allocates them.
    bool CanAddBlock() const { return blocks_.size() < blocks_.capacity(); }
    std::size_t BlockCapacity() const { return blocks_.capacity(); }
    void ReserveBlocks(std::size_t count) { blocks_.reserve(count); }

    T Get(std::size_t block, std::size_t index) const { return data_[Physical(blocks_[block], index)]; }
    T& At(std::size_t block, std::size_t index) { return data_[Physical(blocks_[block], index)]; }

    // The elements [from, from + count) of a block as at most two pieces, split where its gap lies.
    std::span<const T> PieceBeforeGap(std::size_t block, std::size_t from, std::size_t count) const {
        const Block& b = blocks_[block];
        if (from >= b.gapAt)
            return {};
        return {data_.get() + b.start + from, std::min(count, b.gapAt - from)};
    }
    std::span<const T> PieceAfterGap(std::size_t block, std::size_t from, std::size_t count) const {
        const Block& b = blocks_[block];
        const std::size_t skipped = from < b.gapAt ? std::min(count, b.gapAt - from) : 0;
        if (skipped == count)
            return {};
        return {data_.get() + b.start + from + skipped + b.Gap(), count - skipped};
    }
    std::span<T> MutablePieceBeforeGap(std::size_t block, std::size_t from, std::size_t count) {
        const auto piece = PieceBeforeGap(block, from, count);
        return {const_cast<T*>(piece.data()), piece.size()};
    }
    std::span<T> MutablePieceAfterGap(std::size_t block, std::size_t from, std::size_t count) {
        const auto piece = PieceAfterGap(block, from, count);
        return {const_cast<T*>(piece.data()), piece.size()};
    }
    void CopyOut(std::size_t block, std::size_t from, std::size_t count, T* out) const {
        const auto before = PieceBeforeGap(block, from, count);
        const auto after = PieceAfterGap(block, from, count);
        if (!before.empty())
            std::memcpy(out, before.data(), before.size() * sizeof(T));
        if (!after.empty())
            std::memcpy(out + before.size(), after.data(), after.size() * sizeof(T));
    }

    // The elements [from, from + count) of a block in one piece, moving its gap off them if needed.
    const T* Contiguous(std::size_t block, std::size_t from, std::size_t count) {
        const Block& b = blocks_[block];
        if (b.Gap() != 0 && from < b.gapAt && from + count > b.gapAt)
            MoveGap(block, b.gapAt - from < from + count - b.gapAt ? from : from + count);
        return data_.get() + Physical(b, from);
    }

    // Everything in one piece: every gap moves to the end of the last block (one pass over what lies behind the
    // first gap). Valid until the next change.
    const T* Collapse() {
        const std::size_t last = blocks_.size() - 1;
        bool collapsed = blocks_[last].gapAt == blocks_[last].size;
        for (std::size_t block = 0; collapsed && block < last; ++block)
            collapsed = blocks_[block].Gap() == 0;
        if (!collapsed) {
            Relayout(0, last, data_.get(), [&](std::size_t block, const Block& b) {
                return block == last ? std::pair{b.size, capacity_ - size_} : std::pair{b.gapAt, std::size_t{0}};
            });
        }
        return data_.get();
    }

    // Needs room: the block's gap holds `count` elements.
    T* InsertUninitialized(std::size_t block, std::size_t at, std::size_t count) {
        assert(blocks_[block].Gap() >= count);
        MoveGap(block, at);
        Block& b = blocks_[block];
        T* const slots = data_.get() + b.start + b.gapAt;
        b.gapAt += count;
        b.size += count;
        size_ += count;
        return slots;
    }
    void Insert(std::size_t block, std::size_t at, const T* values, std::size_t count) {
        if (count != 0)
            std::memcpy(InsertUninitialized(block, at, count), values, count * sizeof(T));
    }
    void Erase(std::size_t block, std::size_t at, std::size_t count) {
        if (count == 0)
            return;
        MoveGap(block, at);
        blocks_[block].size -= count;
        size_ -= count;
    }

    void MoveGap(std::size_t block, std::size_t at) {
        Block& b = blocks_[block];
        const std::size_t gap = b.Gap();
        if (gap != 0) {
            T* const base = data_.get() + b.start;
            if (at < b.gapAt) {
                std::memmove(base + at + gap, base + at, (b.gapAt - at) * sizeof(T));
            } else if (at > b.gapAt) {
                std::memmove(base + b.gapAt, base + b.gapAt + gap, (at - b.gapAt) * sizeof(T));
            }
        }
        b.gapAt = at;
    }

    // Makes the block's gap hold at least `count` elements, and `count + slack` when the neighbours that lend the
    // room have that much. Allocates only when all the blocks' free space together is short of `count`; growing
    // adds at least a sixth, so that a long run of insertions allocates a logarithmic number of times.
    void MakeRoom(std::size_t block, std::size_t count, std::size_t slack) {
        if (blocks_[block].Gap() >= count)
            return;
        // Moving the blocks in between costs their size: the room taken grows with it, so that the moves of a long
        // run of insertions add up to a bounded multiple of what it inserts. The share asked is well below the room
        // every block gets on loading, so that a neighbourhood of blocks that all have some room suffices. The room
        // comes from one side when it can, the cheaper one: after the blocks were gathered for a view, all of it lies
        // at the end.
        const auto enough = [&](std::size_t free, std::size_t moved) { return free >= count + slack + moved / 256; };
        struct Range {
            std::size_t first;
            std::size_t last;
            std::size_t free;
            std::size_t moved;
        };
        const auto reach = [&](bool right) {
            Range range{block, block, blocks_[block].Gap(), blocks_[block].size};
            while (!enough(range.free, range.moved)) {
                const bool more = right ? range.last + 1 < blocks_.size() : range.first > 0;
                if (!more)
                    return std::optional<Range>{};
                const Block& next = blocks_[right ? ++range.last : --range.first];
                range.free += next.Gap();
                range.moved += next.size;
            }
            return std::optional<Range>{range};
        };
        const std::optional<Range> right = reach(true);
        const std::optional<Range> left = reach(false);
        std::optional<Range> chosen = right;
        if (left && (!right || left->moved < right->moved))
            chosen = left;
        if (!chosen) {
            chosen = Range{0, blocks_.size() - 1, capacity_ - size_, size_};
            if (chosen->free < count)
                chosen.reset();
        }
        if (chosen) {
            Relayout(chosen->first, chosen->last, data_.get(),
                     Sharing(block, count, chosen->free, chosen->last - chosen->first + 1));
            return;
        }
        const std::size_t needed = size_ + count + slack;
        if (count > std::size_t(-1) / sizeof(T) / 2 - size_)
            throw std::length_error("GapBlocks too large");
        const std::size_t capacity = std::max({needed, capacity_ + capacity_ / 6, std::size_t{16}});
        std::unique_ptr<T[]> grown(new T[capacity]);
        Relayout(0, blocks_.size() - 1, grown.get(), Sharing(block, count, capacity - size_, blocks_.size()));
        data_ = std::move(grown);
        capacity_ = capacity;
    }

    // Elements [at, size) of the block become a block of their own, right after it. Needs CanAddBlock().
    void Split(std::size_t block, std::size_t at) {
        assert(CanAddBlock() && at <= blocks_[block].size);
        const Block b = blocks_[block];
        Block left;
        Block right;
        if (at >= b.gapAt) {
            left = {b.start, at + b.Gap(), at, b.gapAt};
            right = {b.start + at + b.Gap(), b.size - at, b.size - at, 0};
        } else {
            left = {b.start, at, at, at};
            right = {b.start + at, b.capacity - at, b.size - at, b.gapAt - at};
        }
        blocks_[block] = left;
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, right);
    }

    // The block and the one after it become one, its gap between their elements.
    void Merge(std::size_t block) {
        MoveGap(block, blocks_[block].size);
        MoveGap(block + 1, 0);
        Block& left = blocks_[block];
        const Block& right = blocks_[block + 1];
        left.capacity += right.capacity;
        left.size += right.size;
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1);
    }

private:
    static std::size_t Physical(const Block& b, std::size_t index) {
        return b.start + (index < b.gapAt ? index : index + b.Gap());
    }

    // How `free` elements of room are shared among `count` blocks when `block` needs `needed` of them: it gets half
    // of what is left besides, the others equal parts of the rest.
    auto Sharing(std::size_t block, std::size_t needed, std::size_t free, std::size_t count) {
        const std::size_t extra = free - needed;
        const std::size_t others = count - 1;
        const std::size_t share = others == 0 ? 0 : extra / 2 / others;
        const std::size_t own = needed + (extra - share * others);
        return [block, share, own](std::size_t index, const Block& b) {
            return std::pair{b.gapAt, index == block ? own : share};
        };
    }

    // Lays blocks [first, last] out again from the start of the first, each with the gap position and length that
    // gapOf(index, block) gives, into `target`: this memory (the blocks' room then adds up to the same), or a new
    // allocation that then replaces it. The elements keep their order, so moving the pieces that go left front to
    // back, then those that go right back to front, never overwrites one not yet moved.
    template <typename GapOf>
    void Relayout(std::size_t first, std::size_t last, T* target, GapOf&& gapOf) {
        const bool inPlace = target == data_.get();
        const std::size_t regionStart = inPlace ? blocks_[first].start : 0;
        // Each block's elements form at most three pieces between the old and the new gap position.
        const auto forEachPiece = [&](std::size_t index, std::size_t newStart, bool backwards, auto&& move) {
            const Block& b = blocks_[index];
            const auto [gapAt, gap] = gapOf(index, b);
            const std::size_t cuts[4] = {0, std::min(b.gapAt, gapAt), std::max(b.gapAt, gapAt), b.size};
            for (int i = 0; i < 3; ++i) {
                const int c = backwards ? 2 - i : i;
                if (cuts[c + 1] == cuts[c])
                    continue;
                const std::size_t from = Physical(b, cuts[c]);
                const std::size_t to = newStart + (cuts[c] < gapAt ? cuts[c] : cuts[c] + gap);
                move(from, to, cuts[c + 1] - cuts[c]);
            }
            return b.size + gap;
        };
        T* const source = data_.get();
        std::size_t at = regionStart;
        for (std::size_t index = first; index <= last; ++index) {
            at += forEachPiece(index, at, false, [&](std::size_t from, std::size_t to, std::size_t length) {
                if (!inPlace) {
                    std::memcpy(target + to, source + from, length * sizeof(T));
                } else if (to < from) {
                    std::memmove(target + to, source + from, length * sizeof(T));
                }
            });
        }
        if (inPlace) {
            std::size_t end = at;
            for (std::size_t index = last + 1; index-- > first;) {
                const Block& b = blocks_[index];
                const std::size_t start = end - b.size - gapOf(index, b).second;
                forEachPiece(index, start, true, [&](std::size_t from, std::size_t to, std::size_t length) {
                    if (to > from)
                        std::memmove(target + to, source + from, length * sizeof(T));
                });
                end = start;
            }
        }
        at = regionStart;
        for (std::size_t index = first; index <= last; ++index) {
            Block& b = blocks_[index];
            const auto [gapAt, gap] = gapOf(index, b);
            b = {at, b.size + gap, b.size, gapAt};
            at += b.capacity;
        }
    }

    std::unique_ptr<T[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::vector<Block> blocks_;
};

}  // namespace quillon::document
