#pragma once
// A sequence with one movable gap: inserting or erasing where the last change happened costs only the change,
// and the whole sequence becomes contiguous by moving the gap to the end (one pass at most).

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <type_traits>

namespace quillon::document {

template <typename T>
class GapVector {
    static_assert(std::is_trivially_copyable_v<T>, "the gap is moved with memmove");

public:
    GapVector() = default;
    GapVector(GapVector&&) noexcept = default;
    GapVector& operator=(GapVector&&) noexcept = default;

    std::size_t Size() const { return capacity_ - gapLength_; }
    std::size_t CapacityBytes() const { return capacity_ * sizeof(T); }

    T operator[](std::size_t index) const { return index < gapStart_ ? data_[index] : data_[index + gapLength_]; }
    T& At(std::size_t index) { return index < gapStart_ ? data_[index] : data_[index + gapLength_]; }

    // Replaces the content by `size` elements written by the caller into the returned memory, with a gap of
    // `spareCapacity` after them; nothing is initialised, so a file can be read straight into it.
    T* PrepareForOverwrite(std::size_t size, std::size_t spareCapacity) {
        const std::size_t capacity = size + spareCapacity;
        data_.reset(new T[capacity]);
        capacity_ = capacity;
        gapStart_ = size;
        gapLength_ = spareCapacity;
        return data_.get();
    }

    // Makes room for `count` more elements, so that inserting that many in total (erasing only adds room) cannot
    // fail: a caller that must change several sequences together reserves in each before changing any.
    void Reserve(std::size_t count) {
        if (count > gapLength_)
            MakeRoomAt(gapStart_, count);
    }

    // Inserts `count` elements that the caller writes into the returned memory.
    T* InsertUninitialized(std::size_t at, std::size_t count) {
        MakeRoomAt(at, count);
        T* const slots = data_.get() + gapStart_;
        gapStart_ += count;
        gapLength_ -= count;
        return slots;
    }

    void Insert(std::size_t at, const T* values, std::size_t count) {
        if (count != 0)
            std::memcpy(InsertUninitialized(at, count), values, count * sizeof(T));
    }

    void InsertFill(std::size_t at, std::size_t count, T value) {
        if (count != 0)
            std::fill_n(InsertUninitialized(at, count), count, value);
    }

    void Erase(std::size_t at, std::size_t count) {
        if (count == 0)
            return;
        MoveGapTo(at);
        gapLength_ += count;
    }

    void MoveGapTo(std::size_t at) {
        if (at < gapStart_) {
            const std::size_t moved = gapStart_ - at;
            std::memmove(data_.get() + at + gapLength_, data_.get() + at, moved * sizeof(T));
        } else if (at > gapStart_) {
            const std::size_t moved = at - gapStart_;
            std::memmove(data_.get() + gapStart_, data_.get() + gapStart_ + gapLength_, moved * sizeof(T));
        }
        gapStart_ = at;
    }

    std::span<const T> Contiguous() {
        MoveGapTo(Size());
        return {data_.get(), Size()};
    }

    // The elements [from, from + count) in one piece, moving the gap behind them when it lies inside.
    std::span<const T> ContiguousRange(std::size_t from, std::size_t count) {
        if (from < gapStart_ && from + count > gapStart_)
            MoveGapTo(from + count);
        const std::size_t physical = from < gapStart_ ? from : from + gapLength_;
        return {data_.get() + physical, count};
    }

    // The elements [from, from + count) as at most two pieces, split where the gap lies.
    std::span<const T> PieceBeforeGap(std::size_t from, std::size_t count) const {
        if (from >= gapStart_)
            return {};
        return {data_.get() + from, std::min(count, gapStart_ - from)};
    }
    std::span<const T> PieceAfterGap(std::size_t from, std::size_t count) const {
        const std::size_t skipped = from < gapStart_ ? std::min(count, gapStart_ - from) : 0;
        if (skipped == count)
            return {};
        return {data_.get() + from + skipped + gapLength_, count - skipped};
    }
    // Mutable pieces, for bulk updates of a range in place.
    std::span<T> MutablePieceBeforeGap(std::size_t from, std::size_t count) {
        const auto piece = PieceBeforeGap(from, count);
        return {const_cast<T*>(piece.data()), piece.size()};
    }
    std::span<T> MutablePieceAfterGap(std::size_t from, std::size_t count) {
        const auto piece = PieceAfterGap(from, count);
        return {const_cast<T*>(piece.data()), piece.size()};
    }

    void CopyOut(std::size_t from, std::size_t count, T* out) const {
        const auto before = PieceBeforeGap(from, count);
        const auto after = PieceAfterGap(from, count);
        std::copy(before.begin(), before.end(), out);
        std::copy(after.begin(), after.end(), out + before.size());
    }

private:
    // Moves the gap to `at` and makes it hold at least `count` elements, growing by at least a sixth so that a
    // long run of insertions reallocates only a logarithmic number of times. Allocates before it changes anything.
    void MakeRoomAt(std::size_t at, std::size_t count) {
        if (count <= gapLength_) {
            MoveGapTo(at);
            return;
        }
        const std::size_t size = Size();
        if (count > std::size_t(-1) / sizeof(T) - capacity_)
            throw std::length_error("GapVector too large");
        const std::size_t capacity = std::max({size + count, capacity_ + capacity_ / 6, std::size_t{16}});
        std::unique_ptr<T[]> grown(new T[capacity]);
        const std::size_t newGap = capacity - size;
        CopyOut(0, at, grown.get());
        CopyOut(at, size - at, grown.get() + at + newGap);
        data_ = std::move(grown);
        capacity_ = capacity;
        gapStart_ = at;
        gapLength_ = newGap;
    }

    std::unique_ptr<T[]> data_;
    std::size_t capacity_ = 0;
    std::size_t gapStart_ = 0;
    std::size_t gapLength_ = 0;
};

}  // namespace quillon::document
