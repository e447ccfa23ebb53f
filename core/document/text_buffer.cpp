/*
 * Holds an editable text as blocks of bytes that begin at line starts, with one record per line
 * whose sums are relative to its block. blockStarts_ gives each block's first byte, first line and
 * the one-byte breaks before it, plus an end entry, so lookups search the blocks first and then
 * one block's records. Replace derives the change from the old text, gathers the affected lines in
 * one block and reserves room; only then does it update bytes, records, block starts and block
 * sizes, in that order, because each step reads what the one before it left.
 */
#include "core/document/text_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/document/line_breaks.h"

namespace quillon::document {
namespace {

// Line starts are stored in 32 bits, which is also all a 32-bit process could hold.
constexpr std::size_t kMaxTextSize = 0xFFFFFFFEu;
// Rebalance splits a block above twice this size and tries to merge one below a quarter of it, so
// 64 KiB and 8 KiB by default.
constexpr std::size_t kDefaultBlockBytes = 32 * 1024;

// Room left in each block after loading: a little for the first edits, about what one gap at the end used to give.
std::size_t LoadedGap(std::size_t elements) {
    // The constant gives even a tiny block some room: 640 elements get a gap of 18, and 10
    // elements get 8.
    return elements / 64 + 8;
}

// Takes the bytes in reverse text order, the one right before the position first.
bool IsCrLfBefore(char last, char beforeLast) {
    return last == '\n' && beforeLast == '\r';
}

}  // namespace

TextBuffer::TextBuffer() : TextBuffer(kDefaultBlockBytes) {}

// At least 4 bytes per block keeps the quarter used as the merge threshold from becoming zero.
TextBuffer::TextBuffer(std::size_t blockBytes) : blockBytes_(std::max<std::size_t>(blockBytes, 4)) {
    Clear();
}

// `fill` writes straight into the buffer that becomes the text. The final break is not stored, but
// it does count towards the returned style, which is tallied over all breaks found.
text::LineBreak TextBuffer::Load(std::size_t size, const std::function<void(std::span<char>)>& fill) {
    if (size > kMaxTextSize)
        throw std::length_error("text too large for the editor");
    // Everything is built aside and moved in at the end, so that a failed read or allocation leaves the text as it
    // was.
    const std::size_t maxBlocks = size / blockBytes_ + 1;
    // A block's gap is its size / 64 + 8, so the gaps sum to at most size / 64 + 8 per block, and
    // the last block still keeps over 4096 spare bytes. With 100000 bytes and 32768 per block,
    // maxBlocks is 4 and the capacity 105698.
    const std::size_t byteCapacity = size + LoadedGap(size) + 8 * maxBlocks + 4096;
    std::unique_ptr<char[]> data(new char[byteCapacity]);
    fill({data.get(), size});
    const std::string_view loaded(data.get(), size);
    // "a\nb\n" keeps three bytes and has two lines; "a\n\n" keeps "a\n", whose second line is
    // empty.
    const std::size_t kept = size - FinalBreakLength(loaded);

    // One slot per quarter block of capacity plus 16, the sum ReserveBlockTable uses too, so that
    // later splits find free slots. `starts` gets one more for its end entry.
    const std::size_t tableCapacity =
        std::max(maxBlocks, byteCapacity / std::max<std::size_t>(blockBytes_ / 4, 1)) + 16;
    std::vector<BlockStart> starts;
    starts.reserve(tableCapacity + 1);
    starts.push_back({});
    std::vector<LineRecord> records;
    records.reserve(kept / 48 + 16);  // batch lines are rarely shorter on average
    records.push_back({0, 0, 0, 0});
    text::LineBreakTally breaks;
    std::size_t shortBreaks = 0;
    // The final break was cut off whole, so a CR that ends the kept bytes has no LF behind it and
    // '\0' is the right following byte.
    ForEachLineStart(loaded.substr(0, kept), '\0', 0, [&](std::size_t start) {
        const text::LineBreak kind = BreakBefore(loaded, start);
        shortBreaks += kind == text::LineBreak::CrLf ? 0 : 1;
        breaks.Add(kind);
        if (start - starts.back().offset >= blockBytes_)
            starts.push_back({start, records.size(), shortBreaks});
        const BlockStart& block = starts.back();
        records.push_back({static_cast<std::uint32_t>(start - block.offset),
                           static_cast<std::uint32_t>(shortBreaks - block.shortBreaks), 0, 0});
    });
    if (kept < size)
        breaks.Add(BreakBefore(loaded, size));
    const std::size_t blockCount = starts.size();
    // The end entry lets the size of any block, the last included, be read as the difference
    // between two neighbouring entries.
    starts.push_back({kept, records.size(), shortBreaks});

    // Each block gets its gap: the blocks move right, the last first.
    std::vector<GapBlocks<char>::Block> byteBlocks(blockCount);
    byteBlocks.reserve(tableCapacity);
    std::size_t gaps = 0;
    for (std::size_t block = 0; block < blockCount; ++block) {
        const std::size_t bytes = starts[block + 1].offset - starts[block].offset;
        // The last block takes all the capacity that is left, so the blocks together cover the
        // whole buffer.
        const std::size_t gap = block + 1 < blockCount ? LoadedGap(bytes) : byteCapacity - kept - gaps;
        byteBlocks[block] = {starts[block].offset + gaps, bytes + gap, bytes, bytes};
        gaps += gap;
    }
    // Moving the first block first would overwrite bytes of the next one that have not moved yet.
    // Source and target of one block can overlap too, hence memmove.
    for (std::size_t block = blockCount; block-- > 0;) {
        const auto& b = byteBlocks[block];
        if (b.size != 0 && b.start != starts[block].offset)
            std::memmove(data.get() + b.start, data.get() + starts[block].offset, b.size);
    }

    const std::size_t recordCapacity = records.size() + LoadedGap(records.size()) + 2 * blockCount + 64;
    std::unique_ptr<LineRecord[]> recordData(new LineRecord[recordCapacity]);
    std::vector<GapBlocks<LineRecord>::Block> recordBlocks(blockCount);
    recordBlocks.reserve(tableCapacity);
    std::size_t at = 0;
    for (std::size_t block = 0; block < blockCount; ++block) {
        const std::size_t first = starts[block].line;
        const std::size_t count = starts[block + 1].line - first;
        // The same scheme as for the bytes: the earlier gaps take at most a 64th of the records
        // plus 2 per block, which leaves the last block more than 64 free records.
        const std::size_t gap = block + 1 < blockCount ? count / 64 + 2 : recordCapacity - at - count;
        std::copy_n(records.data() + first, count, recordData.get() + at);
        recordBlocks[block] = {at, count + gap, count, count};
        at += count + gap;
    }

    bytes_.Adopt(std::move(data), byteCapacity, std::move(byteBlocks));
    lines_.Adopt(std::move(recordData), recordCapacity, std::move(recordBlocks));
    blockStarts_ = std::move(starts);
    lexerValidBefore_ = 1;
    return breaks.Style();
}

// Goes through Load so that an empty text still has one block with one empty line; the searches
// and ShortBreaksIn depend on there being at least one of each.
void TextBuffer::Clear() {
    Load(0, [](std::span<char>) {});
}

// `offset` must be below Size(). BlockOfOffset accepts the end of the text as well, but no byte
// lies there.
char TextBuffer::At(std::size_t offset) const {
    const std::size_t block = BlockOfOffset(offset);
    return bytes_.Get(block, offset - blockStarts_[block].offset);
}

std::string TextBuffer::Bytes(std::size_t offset, std::size_t length) const {
    std::string out(length, '\0');
    CopyBytes(offset, length, out.data());
    return out;
}

// The range must lie inside the text, since the loop steps to the next block until `length` is
// used up and does not check for the last one.
void TextBuffer::CopyBytes(std::size_t offset, std::size_t length, char* out) const {
    if (length == 0)
        return;
    std::size_t block = BlockOfOffset(offset);
    std::size_t local = offset - blockStarts_[block].offset;
    while (length != 0) {
        const std::size_t piece = std::min(length, bytes_.BlockSize(block) - local);
        bytes_.CopyOut(block, local, piece, out);
        out += piece;
        length -= piece;
        ++block;
        local = 0;
    }
}

std::string_view TextBuffer::View() {
    return {bytes_.Collapse(), Size()};
}

// Swaps each line's own break for `lineBreak` and also writes one after the last line, which has
// none stored: "a\nb" with CR LF becomes "a\r\nb\r\n". Reads around the gaps, so nothing has to
// move.
void TextBuffer::AppendLines(std::string_view lineBreak, std::string& out) const {
    for (std::size_t block = 0; block < lines_.BlockCount(); ++block) {
        // The block's bytes as the two pieces around its gap.
        const std::size_t size = bytes_.BlockSize(block);
        const auto before = bytes_.PieceBeforeGap(block, 0, size);
        const auto after = bytes_.PieceAfterGap(block, 0, size);
        const auto byteAt = [&](std::size_t at) { return at < before.size() ? before[at] : after[at - before.size()]; };
        const auto append = [&](std::size_t from, std::size_t to) {
            // A line can straddle the gap: with 10 bytes before it, the line [8, 13) takes 2 bytes
            // from the first piece and 3 from the second.
            if (from < before.size())
                out.append(before.data() + from, std::min(to, before.size()) - from);
            if (to > before.size()) {
                const std::size_t skip = std::max(from, before.size()) - before.size();
                out.append(after.data() + skip, to - before.size() - skip);
            }
        };
        const std::size_t lineCount = lines_.BlockSize(block);
        const bool lastBlock = block + 1 == lines_.BlockCount();
        for (std::size_t index = 0; index < lineCount; ++index) {
            const std::size_t start = lines_.Get(block, index).start;
            // The last line of a block has no next record there, so it runs to the end of the
            // block, where the next block's first line starts.
            std::size_t end = index + 1 < lineCount ? lines_.Get(block, index + 1).start : size;
            // Every end except that of the whole text lies behind a break, which is cut off here.
            // An end of 1 leaves room for a one-byte break only, so the byte before it is not
            // read.
            if (index + 1 < lineCount || !lastBlock)
                end -= end >= 2 && IsCrLfBefore(byteAt(end - 1), byteAt(end - 2)) ? 2 : 1;
            append(start, end);
            out += lineBreak;
        }
    }
}

TextBuffer::Place TextBuffer::BlockOfLine(std::size_t line) const {
    const auto end = blockStarts_.begin() + static_cast<std::ptrdiff_t>(lines_.BlockCount());
    const auto after = std::upper_bound(blockStarts_.begin(), end, line,
                                        [](std::size_t value, const BlockStart& start) { return value < start.line; });
    const auto block = static_cast<std::size_t>(after - blockStarts_.begin()) - 1;
    return {block, line - blockStarts_[block].line};
}

// An offset equal to Size() gives the last block, because the end entry is not searched. Replace
// relies on this for edits at the end of the text.
std::size_t TextBuffer::BlockOfOffset(std::size_t offset) const {
    const auto end = blockStarts_.begin() + static_cast<std::ptrdiff_t>(bytes_.BlockCount());
    const auto after =
        std::upper_bound(blockStarts_.begin(), end, offset,
                         [](std::size_t value, const BlockStart& start) { return value < start.offset; });
    return static_cast<std::size_t>(after - blockStarts_.begin()) - 1;
}

TextBuffer::LineRecord TextBuffer::Record(std::size_t line) const {
    const Place place = BlockOfLine(line);
    return lines_.Get(place.block, place.index);
}

TextBuffer::LineRecord& TextBuffer::MutableRecord(std::size_t line) {
    const Place place = BlockOfLine(line);
    return lines_.At(place.block, place.index);
}

std::size_t TextBuffer::LineStart(std::size_t line) const {
    const Place place = BlockOfLine(line);
    return blockStarts_[place.block].offset + lines_.Get(place.block, place.index).start;
}

std::size_t TextBuffer::CrLfLineStart(std::size_t line) const {
    const Place place = BlockOfLine(line);
    const BlockStart& block = blockStarts_[place.block];
    const LineRecord record = lines_.Get(place.block, place.index);
    return block.offset + block.shortBreaks + record.start + record.shortBreaks;
}

// The first record of a block starts at 0, so `low` is a valid answer from the outset and the
// search needs no case for an offset before all records.
std::size_t TextBuffer::LineOf(std::size_t offset) const {
    const std::size_t block = BlockOfOffset(offset);
    const std::size_t local = offset - blockStarts_[block].offset;
    std::size_t low = 0;
    std::size_t high = lines_.BlockSize(block);
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (lines_.Get(block, middle).start <= local) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return blockStarts_[block].line + low;
}

std::size_t TextBuffer::LineOfCrLfOffset(std::size_t offset) const {
    const auto end = blockStarts_.begin() + static_cast<std::ptrdiff_t>(bytes_.BlockCount());
    const auto after = std::upper_bound(
        blockStarts_.begin(), end, offset,
        [](std::size_t value, const BlockStart& start) { return value < start.offset + start.shortBreaks; });
    const auto block = static_cast<std::size_t>(after - blockStarts_.begin()) - 1;
    const std::size_t local = offset - blockStarts_[block].offset - blockStarts_[block].shortBreaks;
    std::size_t low = 0;
    std::size_t high = lines_.BlockSize(block);
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        const LineRecord record = lines_.Get(block, middle);
        if (std::size_t{record.start} + record.shortBreaks <= local) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return blockStarts_[block].line + low;
}

// A line start must lie at `at`, with its break in this block. Below 2 the break can only be one
// byte, since a block begins at a line start and so cannot begin between a CR and its LF.
bool TextBuffer::IsShortBreakBefore(std::size_t block, std::size_t at) const {
    return !(at >= 2 && IsCrLfBefore(bytes_.Get(block, at - 1), bytes_.Get(block, at - 2)));
}

// Gives the end without the break. Only the last line of the last block has no break to subtract;
// the last line of any other block ends in one at the block's end.
std::size_t TextBuffer::LocalLineEnd(std::size_t block, std::size_t index) const {
    const bool lastInBlock = index + 1 == lines_.BlockSize(block);
    if (lastInBlock && block + 1 == lines_.BlockCount())
        return bytes_.BlockSize(block);
    const std::size_t next = lastInBlock ? bytes_.BlockSize(block) : lines_.Get(block, index + 1).start;
    return next - (IsShortBreakBefore(block, next) ? 1 : 2);
}

std::size_t TextBuffer::LineEnd(std::size_t line) const {
    const Place place = BlockOfLine(line);
    return blockStarts_[place.block].offset + LocalLineEnd(place.block, place.index);
}

// A line lies wholly within one block, so a single request for a contiguous piece of that block
// covers it.
std::string_view TextBuffer::LineView(std::size_t line) {
    const Place place = BlockOfLine(line);
    const std::size_t start = lines_.Get(place.block, place.index).start;
    const std::size_t length = LocalLineEnd(place.block, place.index) - start;
    return {bytes_.Contiguous(place.block, start, length), length};
}

// The last record counts the breaks before its line but not the one that ends it, which belongs to
// this block's total unless the text ends here. The sum is what the next block's count has to
// exceed this block's by.
std::size_t TextBuffer::ShortBreaksIn(std::size_t block) const {
    const std::size_t lastLine = lines_.BlockSize(block) - 1;
    const bool endsWithShortBreak =
        block + 1 < lines_.BlockCount() && IsShortBreakBefore(block, bytes_.BlockSize(block));
    return lines_.Get(block, lastLine).shortBreaks + (endsWithShortBreak ? 1 : 0);
}

// Compares where the next block should start, going by this block's present contents, with where
// it is recorded, and adds the difference to every later entry, the end entry included. A block at
// 100 that grew from 50 to 53 bytes finds 150 recorded and adds 3. The block's records must be up
// to date, as their number and short breaks are read here.
void TextBuffer::ShiftBlockStartsAfter(std::size_t block) {
    const BlockStart& start = blockStarts_[block];
    const BlockStart& next = blockStarts_[block + 1];
    // Modulo the word size, so that a shrinking block needs no sign.
    const std::size_t offset = start.offset + bytes_.BlockSize(block) - next.offset;
    const std::size_t line = start.line + lines_.BlockSize(block) - next.line;
    const std::size_t shortBreaks = start.shortBreaks + ShortBreaksIn(block) - next.shortBreaks;
    for (auto entry = blockStarts_.begin() + static_cast<std::ptrdiff_t>(block) + 1; entry != blockStarts_.end();
         ++entry) {
        entry->offset += offset;
        entry->line += line;
        entry->shortBreaks += shortBreaks;
    }
}

namespace {

// Adds to the starts and break counts of records [from, from + count) of a block, modulo 2^32 so that a negative
// amount needs no sign.
template <typename Records>
void ShiftRecords(Records& records,
                  std::size_t block,
                  std::size_t from,
                  std::size_t count,
                  std::uint32_t start,
                  std::uint32_t shortBreaks) {
    const auto shift = [&](auto piece) {
        for (auto& record : piece) {
            record.start += start;
            record.shortBreaks += shortBreaks;
        }
    };
    shift(records.MutablePieceBeforeGap(block, from, count));
    shift(records.MutablePieceAfterGap(block, from, count));
}

}  // namespace

// Appends the right neighbour to `block`. Its records counted from its own start, so they go up by
// the left block's bytes and short breaks: after 100 bytes with 3 short breaks, {0, 0} becomes
// {100, 3}. All sizes are read first because merging changes them; later block starts stay as they
// are.
void TextBuffer::MergeBlocks(std::size_t block) {
    const std::size_t leftLines = lines_.BlockSize(block);
    const std::size_t leftBytes = bytes_.BlockSize(block);
    const std::size_t leftShortBreaks = ShortBreaksIn(block);
    const std::size_t rightLines = lines_.BlockSize(block + 1);
    bytes_.Merge(block);
    lines_.Merge(block);
    ShiftRecords(lines_, block, leftLines, rightLines, static_cast<std::uint32_t>(leftBytes),
                 static_cast<std::uint32_t>(leftShortBreaks));
    blockStarts_.erase(blockStarts_.begin() + static_cast<std::ptrdiff_t>(block) + 1);
}

// Cuts in front of line `index`, which must be above 0 so that the left block keeps a line.
// Subtracting the cut record from the right-hand ones makes the first of them {0, 0} again, as
// every block requires.
void TextBuffer::SplitBlock(std::size_t block, std::size_t index) {
    const LineRecord cut = lines_.Get(block, index);
    const std::size_t rightLines = lines_.BlockSize(block) - index;
    bytes_.Split(block, cut.start);
    lines_.Split(block, index);
    ShiftRecords(lines_, block + 1, 0, rightLines, 0u - cut.start, 0u - cut.shortBreaks);
    const BlockStart& left = blockStarts_[block];
    // Completed before the insert, which shifts the entries that `left` refers to.
    const BlockStart right{left.offset + cut.start, left.line + index, left.shortBreaks + cut.shortBreaks};
    blockStarts_.insert(blockStarts_.begin() + static_cast<std::ptrdiff_t>(block) + 1, right);
}

void TextBuffer::Rebalance(std::size_t block) {
    // Runs when the edit is already in place, so a split that finds a full table is skipped and
    // the block stays large, which the lookups handle just as well.
    const auto canSplit = [this] {
        return bytes_.CanAddBlock() && lines_.CanAddBlock() && blockStarts_.size() < blockStarts_.capacity();
    };
    if (bytes_.BlockSize(block) > 2 * blockBytes_) {
        // Pieces of about a block come off the end, so that each line's record is moved once.
        while (bytes_.BlockSize(block) > 2 * blockBytes_ && canSplit()) {
            // With 32768 bytes per block, a block of 100000 is cut at the first line starting at
            // or after 67232; what stays is still above 65536, so a second cut follows.
            const std::size_t target = bytes_.BlockSize(block) - blockBytes_;
            std::size_t low = 0;  // last record starting before the target
            std::size_t high = lines_.BlockSize(block);
            while (high - low > 1) {
                const std::size_t middle = low + (high - low) / 2;
                if (lines_.Get(block, middle).start < target) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            // When the target falls inside the last line, low + 1 is past the records and the cut
            // goes in front of that line instead.
            const std::size_t cut = std::min(low + 1, lines_.BlockSize(block) - 1);
            if (cut == 0)
                break;  // one line longer than a block stays whole
            SplitBlock(block, cut);
        }
        return;
    }
    const std::size_t count = lines_.BlockCount();
    if (bytes_.BlockSize(block) >= blockBytes_ / 4 || count == 1)
        return;
    // Picks the smaller neighbour, the right one on a tie; the first and the last block have only
    // one to choose from.
    const std::size_t neighbour =
        block == 0
            ? 1
            : (block + 1 == count || bytes_.BlockSize(block - 1) < bytes_.BlockSize(block + 1) ? block - 1 : block + 1);
    // The limit is the size at which splitting starts, so a merged block is not split again by the
    // next edit that leaves its size unchanged. MergeBlocks takes the left one of the pair.
    if (bytes_.BlockSize(block) + bytes_.BlockSize(neighbour) <= 2 * blockBytes_)
        MergeBlocks(std::min(block, neighbour));
}

// Grows all three tables together while an edit can still fail without harm, so that Rebalance
// finds free slots later. A capacity of 105698 bytes with quarters of 8192 asks for 28 blocks.
void TextBuffer::ReserveBlockTable() {
    const std::size_t wanted = bytes_.Capacity() / std::max<std::size_t>(blockBytes_ / 4, 1) + 16;
    if (bytes_.BlockCapacity() >= wanted)
        return;
    bytes_.ReserveBlocks(wanted);
    lines_.ReserveBlocks(wanted);
    blockStarts_.reserve(wanted + 1);
}

// Expects the block's bytes to be new and its records still old. Record `index` stays, the
// `removed` ones after it give way to `added` new ones, and forEachAdded supplies their starts as
// ascending offsets in the whole text. Later records of the block move by `shift` bytes; later
// blocks are left to ShiftBlockStartsAfter.
template <typename ForEachAdded>
void TextBuffer::ReplaceRecords(std::size_t block,
                                std::size_t index,
                                std::size_t removed,
                                std::size_t added,
                                std::int64_t shift,
                                bool wholeLines,
                                bool widened,
                                ForEachAdded&& forEachAdded) {
    const std::size_t blockOffset = blockStarts_[block].offset;
    const LineRecord first = lines_.Get(block, index);
    // Copied before the erase: when whole lines go, this is the line behind them, whose marks and
    // state must survive.
    const LineRecord last = lines_.Get(block, index + removed);
    const bool followed = index + removed + 1 < lines_.BlockSize(block);
    const std::uint32_t oldNextShortBreaks = followed ? lines_.Get(block, index + removed + 1).shortBreaks : 0;
    // With equal counts the records are overwritten in place and keep their marks and states, so
    // replacing one line by one line does not lose its marks.
    const bool linesChange = removed != added;
    if (linesChange) {
        lines_.Erase(block, index + 1, removed);
        if (added != 0)
            lines_.InsertUninitialized(block, index + 1, added);
    }
    std::uint32_t running = first.shortBreaks;
    std::size_t at = index + 1;
    forEachAdded([&](std::size_t start) {
        const std::size_t local = start - blockOffset;
        running += IsShortBreakBefore(block, local) ? 1 : 0;
        LineRecord& record = lines_.At(block, at++);
        record.start = static_cast<std::uint32_t>(local);
        record.shortBreaks = running;
        if (linesChange) {
            record.marks = 0;
            record.lexerState = 0;
        }
    });
    assert(at == index + added + 1);
    if (followed) {
        const std::size_t next = index + added + 1;
        // This break can change its kind although its line start survives: deleting the CR in
        // "a\r\nb" turns it into a short one, so the counts from line b on go up by 1.
        const std::uint32_t nextStart = lines_.Get(block, next).start + static_cast<std::uint32_t>(shift);
        const std::uint32_t nextShortBreaks = running + (IsShortBreakBefore(block, nextStart) ? 1 : 0);
        ShiftRecords(lines_, block, next, lines_.BlockSize(block) - next, static_cast<std::uint32_t>(shift),
                     nextShortBreaks - oldNextShortBreaks);
    }
    // Whole lines replaced by whole lines: the data of the line after them moves with it, and the first line's data
    // goes unless the CR before the edit kept it.
    if (linesChange && wholeLines) {
        if (!widened && added != 0) {
            lines_.At(block, index).marks = 0;
            lines_.At(block, index).lexerState = 0;
        }
        // Deleting line B between A and C leaves C in the record that was B's, so C's data, saved
        // in `last`, is put there.
        LineRecord& moved = lines_.At(block, index + added);
        moved.marks = last.marks;
        moved.lexerState = last.lexerState;
    }
}

// Everything that depends on the old text is worked out first, then come the steps that may
// allocate, and the bytes change only after those. The result names the first affected line and
// how many lines were replaced by how many.
TextChange TextBuffer::Replace(std::size_t offset,
                               std::size_t removedLength,
                               std::string_view inserted,
                               LineDataBackup* backup) {
    // Compared by subtraction, since offset + removedLength could wrap around.
    if (offset > Size() || removedLength > Size() - offset)
        throw std::out_of_range("edit outside the text");
    if (Size() - removedLength + inserted.size() > kMaxTextSize)
        throw std::length_error("text too large");
    // An edit that changes nothing reports zero lines and leaves `backup` untouched.
    if (removedLength == 0 && inserted.empty())
        return {LineOf(offset), 0, 0};

    // Which line starts can change: a start depends on the byte before it and, after a CR, on the byte at it. So
    // starts in (p, p + removed] go and starts in (p, p + inserted] come, once the window begins before any CR
    // that the edit could pair with an LF or part from one.
    const bool widened = offset > 0 && At(offset - 1) == '\r';
    const std::size_t p = widened ? offset - 1 : offset;
    // Inserting an LF at offset 2 of "a\rb" widens the window to p = 1: the start at 2 goes and
    // the one at 3 comes, so the line count stays the same.
    const std::size_t removedWindow = removedLength + (widened ? 1 : 0);
    const std::size_t insertedWindow = inserted.size() + (widened ? 1 : 0);

    const std::size_t line = LineOf(p);
    const std::size_t removedStarts = LineOf(p + removedWindow) - line;
    const bool editStartsLine = LineStart(LineOf(offset)) == offset;
    const std::size_t removedEnd = offset + removedLength;
    const bool removedEndsLine = removedLength == 0 || LineStart(LineOf(removedEnd)) == removedEnd;

    // The line starts in the window of the new text: at `offset` when the CR before it no longer pairs with an LF,
    // then those in the inserted bytes, whose last CR pairs with the byte that follows the removed ones.
    const char following = removedEnd < Size() ? At(removedEnd) : '\0';
    const auto forEachAdded = [&](auto&& add) {
        if (widened && (inserted.empty() ? following : inserted.front()) != '\n')
            add(offset);
        ForEachLineStart(inserted, following, offset, add);
    };
    // Counted now because the room must be known before anything changes. ReplaceRecords runs the
    // same enumeration again later and gets the same starts, as `following` was read from the old
    // text.
    std::size_t addedCount = 0;
    std::size_t firstAdded = 0;
    std::size_t lastAdded = 0;
    forEachAdded([&](std::size_t start) {
        if (addedCount++ == 0)
            firstAdded = start;
        lastAdded = start;
    });
    // Whole lines replaced by whole lines: the line at `offset` starts the same way before and after, and both the
    // removed and the inserted bytes end at a line start.
    const bool startSurvives = !widened || (addedCount > 0 && firstAdded == offset);
    const bool insertedEndsLine = inserted.empty() || (addedCount > 0 && lastAdded == offset + inserted.size());
    const bool wholeLines = editStartsLine && startSurvives && removedEndsLine && insertedEndsLine;

    // Every line start the edit changes comes into one block; merging moves bytes but changes nothing visible.
    const std::size_t block = BlockOfLine(line).block;
    // Each pass folds the right neighbour into `block`, so a change reaching from block 3 to block
    // 5 takes two passes.
    for (std::size_t last = BlockOfLine(line + removedStarts).block; last > block; --last)
        MergeBlocks(block);

    // Room first: once the bytes have changed, nothing may fail and leave the line records behind them.
    const std::size_t byteGrowth = inserted.size() > removedLength ? inserted.size() - removedLength : 0;
    bytes_.MakeRoom(block, byteGrowth, blockBytes_ / 64 + 64);
    const std::size_t lineGrowth = addedCount > removedStarts ? addedCount - removedStarts : 0;
    lines_.MakeRoom(block, lineGrowth, 16);
    ReserveBlockTable();

    // Filled before the first byte changes, as the resizes can throw. The merges above kept line
    // numbers and records intact, so Record still finds the old data.
    if (backup != nullptr) {
        // The lines whose data the edit can drop: those whose starts go and, when whole lines are replaced, `line`
        // itself. An edit that removes no start drops nothing.
        const std::size_t backedUp = removedStarts == 0 ? 0 : removedStarts + 1;
        backup->firstLine = line;
        backup->marks.resize(backedUp);
        backup->lexerStates.resize(backedUp);
        for (std::size_t i = 0; i < backedUp; ++i) {
            const LineRecord record = Record(line + i);
            backup->marks[i] = record.marks;
            backup->lexerStates[i] = record.lexerState;
        }
        backup->lexerStatesValidBefore = lexerValidBefore_;
    }

    const std::size_t local = offset - blockStarts_[block].offset;
    bytes_.Erase(block, local, removedLength);
    bytes_.Insert(block, local, inserted.data(), inserted.size());
    ReplaceRecords(block, line - blockStarts_[block].line, removedStarts, addedCount,
                   static_cast<std::int64_t>(insertedWindow) - static_cast<std::int64_t>(removedWindow), wholeLines,
                   widened, forEachAdded);
    // Needs the finished records for its counts, and must come before Rebalance, which derives a
    // new block's start from the entry of the block it splits.
    ShiftBlockStartsAfter(block);
    Rebalance(block);
    assert(blockStarts_[lines_.BlockCount()].offset == Size());

    if (wholeLines) {
        const std::size_t at = widened ? line + 1 : line;
        const std::size_t linesRemoved = removedStarts - (widened ? 1 : 0);
        const std::size_t linesInserted = addedCount - (widened ? 1 : 0);
        // With unequal counts the record of `at` now holds another line's state or 0, so it is
        // invalid too; with equal counts it kept its own.
        InvalidateLexerStatesFrom(linesRemoved != linesInserted ? at : at + 1);
        return {at, linesRemoved, linesInserted};
    }
    InvalidateLexerStatesFrom(line + 1);
    // Part of `line` itself changed, so it counts on both sides: a break typed inside a line
    // reports 1 line replaced by 2.
    return {line, removedStarts + 1, addedCount + 1};
}

// Addresses lines by their numbers from before the edit, so the text must have its old lines back
// before this is called.
void TextBuffer::RestoreLineData(const LineDataBackup& backup) noexcept {
    for (std::size_t i = 0; i < backup.marks.size(); ++i) {
        LineRecord& record = MutableRecord(backup.firstLine + i);
        record.marks = backup.marks[i];
        record.lexerState = backup.lexerStates[i];
    }
    lexerValidBefore_ = backup.lexerStatesValidBefore;
}

// Scans forward from `fromLine`, itself included, without wrapping around; one common bit with
// `mask` is enough, and a mask of 0 finds nothing.
std::optional<std::size_t> TextBuffer::FindMarkedLine(LineMarks mask, std::size_t fromLine) const {
    if (fromLine >= LineCount())
        return std::nullopt;
    Place place = BlockOfLine(fromLine);
    for (std::size_t block = place.block; block < lines_.BlockCount(); ++block) {
        for (std::size_t index = block == place.block ? place.index : 0; index < lines_.BlockSize(block); ++index) {
            if ((lines_.Get(block, index).marks & mask) != 0)
                return blockStarts_[block].line + index;
        }
    }
    return std::nullopt;
}

void TextBuffer::SetLineLexerState(std::size_t line, LexerState state) {
    MutableRecord(line).lexerState = state;
    if (line == lexerValidBefore_)
        ++lexerValidBefore_;
}

std::size_t TextBuffer::MemoryBytes() const {
    return bytes_.CapacityBytes() + lines_.CapacityBytes() + blockStarts_.capacity() * sizeof(BlockStart);
}

// Only ever lowers the limit, and not below 1; the stale states stay in their records until they
// are set again.
void TextBuffer::InvalidateLexerStatesFrom(std::size_t line) {
    lexerValidBefore_ = std::min(lexerValidBefore_, std::max<std::size_t>(line, 1));
}

}  // namespace quillon::document
