#pragma once
// For each line, the byte offset where it starts and how many one-byte breaks (a lone CR or LF) come before it,
// kept in a gap vector. The second sum gives the line's start in the text read as lines joined by CR LF (how
// edit-control messages count) without walking the lines. An edit moves both sums of every later line by the same
// amounts; that shift is recorded once as a pending offset for all lines after a step line and applied lazily as
// the step line moves, so typing on one line touches no other entry.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document/gap_vector.h"

namespace quillon::document {

class LineIndex {
public:
    struct Entry {
        std::uint32_t start = 0;
        std::uint32_t shortBreaksBefore = 0;
    };

    LineIndex();

    // `entries` begins with {0, 0} and both sums ascend.
    void Reset(const std::vector<Entry>& entries);

    std::size_t LineCount() const { return entries_.Size(); }
    std::size_t LineStart(std::size_t line) const { return Stored(line).start; }
    // The line's start counted as if every break before it were a CR LF pair.
    std::size_t CrLfLineStart(std::size_t line) const {
        const Entry entry = Stored(line);
        return std::size_t{entry.start} + entry.shortBreaksBefore;
    }
    // The last line whose start is at or before `offset`.
    std::size_t LineOf(std::size_t offset) const;
    // The same for an offset counted with CR LF breaks.
    std::size_t LineOfCrLfOffset(std::size_t offset) const;

    // Makes room for `count` more lines, so that a Replace adding at most that many lines net cannot fail.
    void Reserve(std::size_t count) { entries_.Reserve(count); }

    // Removes the entries of lines afterLine+1 .. afterLine+removed, shifts the starts of every later line by
    // `shift` bytes and inserts `addedCount` starts as those of lines afterLine+1 onwards: forEachAdded(add) calls
    // add(start) with each of them, absolute and ascending. isShortBreakBefore(start) tells, in the new text,
    // whether the break that ends right before a line start is one byte; it is asked for the added lines and the
    // line that follows them, the only ones whose break the edit can change. Allocates nothing when Reserve made
    // room.
    template <typename ForEachAdded, typename IsShortBreakBefore>
    void Replace(std::size_t afterLine,
                 std::size_t removed,
                 std::size_t addedCount,
                 std::int64_t shift,
                 ForEachAdded&& forEachAdded,
                 IsShortBreakBefore&& isShortBreakBefore) {
        MoveStepTo(afterLine);
        const std::size_t next = afterLine + removed + 1;
        const bool followed = next < LineCount();
        const std::uint32_t shortBefore = Stored(afterLine).shortBreaksBefore;
        // Short breaks that end the removed lines and the break before the following line, before and after.
        std::uint32_t oldShort = 0;
        std::uint32_t nextShort = 0;
        if (followed) {
            oldShort = Stored(next).shortBreaksBefore - shortBefore;
            nextShort = isShortBreakBefore(static_cast<std::uint32_t>(LineStart(next) + shift)) ? 1 : 0;
        }
        entries_.Erase(afterLine + 1, removed);
        std::uint32_t running = shortBefore;
        Entry* added = nullptr;
        if (addedCount != 0) {
            added = entries_.InsertUninitialized(afterLine + 1, addedCount);
            Entry* stored = added;
            forEachAdded([&stored, &running, &isShortBreakBefore](std::size_t start) {
                running += isShortBreakBefore(start) ? 1 : 0;
                *stored++ = {static_cast<std::uint32_t>(start), running};
            });
            assert(stored == added + addedCount);
        }
        if (!followed) {
            stepDelta_ = {};  // nothing follows, so nothing is pending
        } else {
            stepDelta_.start += static_cast<std::uint32_t>(shift);
            stepDelta_.shortBreaksBefore += running - shortBefore + nextShort - oldShort;
        }
        // The added entries were written whole; stored entries after the step line lack the pending amounts.
        for (Entry* entry = added; entry != added + addedCount; ++entry) {
            entry->start -= stepDelta_.start;
            entry->shortBreaksBefore -= stepDelta_.shortBreaksBefore;
        }
    }

    std::size_t MemoryBytes() const { return entries_.CapacityBytes(); }

private:
    Entry Stored(std::size_t line) const {
        Entry entry = entries_[line];
        if (line > stepLine_) {
            entry.start += stepDelta_.start;
            entry.shortBreaksBefore += stepDelta_.shortBreaksBefore;
        }
        return entry;
    }
    void MoveStepTo(std::size_t line);
    void AddToStoredRange(std::size_t first, std::size_t count, Entry amount);

    GapVector<Entry> entries_;
    // Stored entries of lines after stepLine_ lack stepDelta_ (modulo 2^32, so a negative shift needs no sign).
    std::size_t stepLine_ = 0;
    Entry stepDelta_;
};

}  // namespace quillon::document
