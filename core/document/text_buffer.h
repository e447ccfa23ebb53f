#pragma once
// The document's bytes, the index of line starts and the per-line data (marks, lexer state at line start), kept in
// step through one editing primitive. It knows nothing of undo, selections or observers.
//
// The text is a sequence of blocks of whole lines (about 32 KB each), every block holding its bytes and its lines'
// starts and data with a gap of its own, so that an edit costs the same wherever the previous one was. Block sums
// (where each block starts, in bytes, lines and one-byte breaks) find a block by binary search; an edit brings
// them up to date from its block on. A line never spans two blocks, so its bytes are one piece apart from its
// block's gap.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/gap_blocks.h"
#include "core/document/text_types.h"
#include "core/text/lines.h"

namespace quillon::document {

class TextBuffer {
public:
    TextBuffer();  // one empty line
    // Blocks of about `blockBytes` (tests use tiny ones to put block boundaries everywhere).
    explicit TextBuffer(std::size_t blockBytes);

    // Replaces everything by `size` bytes that `fill` writes straight into the buffer (a file read, usually). A final
    // line break ends the last line and is not kept; marks are cleared. Returns the style to save with (see
    // text::LineBreakTally). When `fill` or an allocation throws, the buffer is left as it was.
    text::LineBreak Load(std::size_t size, const std::function<void(std::span<char>)>& fill);
    void Clear();

    std::size_t Size() const { return bytes_.Size(); }
    char At(std::size_t offset) const;
    std::string Bytes(std::size_t offset, std::size_t length) const;
    void CopyBytes(std::size_t offset, std::size_t length, char* out) const;
    // The whole text in one piece; moves every gap to the end. Valid until the next change.
    std::string_view View();
    // The text as pieces of whole lines (its blocks), for a search that no match can cross: a piece ends with a line
    // break, save the last. Piece(i) moves only that block's gap and is valid until the next change.
    std::size_t PieceCount() const { return bytes_.BlockCount(); }
    std::size_t PieceOf(std::size_t offset) const { return BlockOfOffset(offset); }
    std::size_t PieceStart(std::size_t piece) const { return blockStarts_[piece].offset; }
    std::string_view Piece(std::size_t piece) {
        const std::size_t size = bytes_.BlockSize(piece);
        return {bytes_.Contiguous(piece, 0, size), size};
    }
    // Appends every line followed by `lineBreak` to `out`, walking the blocks in order.
    void AppendLines(std::string_view lineBreak, std::string& out) const;

    std::size_t LineCount() const { return lines_.Size(); }
    std::size_t LineStart(std::size_t line) const;
    // Where the line's bytes end, before its break.
    std::size_t LineEnd(std::size_t line) const;
    std::size_t LineLength(std::size_t line) const { return LineEnd(line) - LineStart(line); }
    std::size_t LineOf(std::size_t offset) const;
    // Where the line starts when every break is counted as a CR LF pair, and the line holding such an offset.
    std::size_t CrLfLineStart(std::size_t line) const;
    std::size_t LineOfCrLfOffset(std::size_t offset) const;
    std::string LineText(std::size_t line) const { return Bytes(LineStart(line), LineLength(line)); }
    // The line's bytes in one piece, moving the gap off the line if needed. Valid until the next change.
    std::string_view LineView(std::size_t line);

    // Replaces `removedLength` bytes at `offset` by `inserted` and brings the line index and per-line data up to
    // date. A line keeps its data while its start survives the edit; an edit that replaces whole lines by whole
    // lines (such as inserting lines above a line) moves the data of the following lines along with their text.
    // When it throws, nothing has changed. Without a backup it allocates nothing when the memory already held fits
    // the result (as when it restores a state the buffer held since it was loaded), so undoing an edit cannot fail.
    struct LineDataBackup;
    TextChange Replace(std::size_t offset,
                       std::size_t removedLength,
                       std::string_view inserted,
                       LineDataBackup* backup = nullptr);

    // The per-line data of the lines an edit may drop, kept by a caller that may have to revert the edit: reverting
    // the text alone would give those lines back unmarked. Replace fills it before it changes anything.
    struct LineDataBackup {
        std::size_t firstLine = 0;
        std::vector<LineMarks> marks;
        std::vector<LexerState> lexerStates;
        std::size_t lexerStatesValidBefore = 1;
    };
    // Once the edit that filled `backup` is reverted, its lines get their data back.
    void RestoreLineData(const LineDataBackup& backup) noexcept;

    LineMarks Marks(std::size_t line) const { return Record(line).marks; }
    void SetMarks(std::size_t line, LineMarks marks) { MutableRecord(line).marks = marks; }
    // The first line at or after `fromLine` that carries any of `mask`.
    std::optional<std::size_t> FindMarkedLine(LineMarks mask, std::size_t fromLine) const;

    // States of lines [0, LexerStatesValidBefore()) are known; line 0 always starts in the initial state 0. An edit
    // on a line makes the states of the lines after it unknown again.
    LexerState LineLexerState(std::size_t line) const { return Record(line).lexerState; }
    std::size_t LexerStatesValidBefore() const { return lexerValidBefore_; }
    // Storing the state of the first unknown line makes it known.
    void SetLineLexerState(std::size_t line, LexerState state);

    // Bytes held by the text, the line index and the per-line data, gaps included.
    std::size_t MemoryBytes() const;

private:
    // A line's start and count of one-byte breaks before it, both from its block's start, and its data. Packed: the
    // per-line memory is most of what the text costs beyond its bytes.
#pragma pack(push, 1)
    struct LineRecord {
        std::uint32_t start;
        std::uint32_t shortBreaks;
        LineMarks marks;
        LexerState lexerState;
    };
#pragma pack(pop)
    // Where a block starts: its byte offset, first line and the one-byte breaks before it.
    struct BlockStart {
        std::size_t offset = 0;
        std::size_t line = 0;
        std::size_t shortBreaks = 0;
    };
    struct Place {
        std::size_t block;
        std::size_t index;
    };

    Place BlockOfLine(std::size_t line) const;
    std::size_t BlockOfOffset(std::size_t offset) const;
    LineRecord Record(std::size_t line) const;
    LineRecord& MutableRecord(std::size_t line);
    // Within a block: whether the break that ends right before `at` is one byte, and where a line's bytes end.
    bool IsShortBreakBefore(std::size_t block, std::size_t at) const;
    std::size_t LocalLineEnd(std::size_t block, std::size_t index) const;
    // One-byte breaks in a block, the one that ends it included.
    std::size_t ShortBreaksIn(std::size_t block) const;
    // Moves the starts of the blocks after `block` by what an edit of it changed.
    void ShiftBlockStartsAfter(std::size_t block);
    void MergeBlocks(std::size_t block);
    void SplitBlock(std::size_t block, std::size_t index);
    // Splits a block grown much larger than the target and merges one shrunk much smaller, when the table has room.
    void Rebalance(std::size_t block);
    void ReserveBlockTable();
    // Replaces the records of lines index+1 .. index+removed of a block by `added` new ones (see Replace).
    template <typename ForEachAdded>
    void ReplaceRecords(std::size_t block,
                        std::size_t index,
                        std::size_t removed,
                        std::size_t added,
                        std::int64_t shift,
                        bool wholeLines,
                        bool widened,
                        ForEachAdded&& forEachAdded);
    void InvalidateLexerStatesFrom(std::size_t line);

    std::size_t blockBytes_;
    GapBlocks<char> bytes_;
    GapBlocks<LineRecord> lines_;
    std::vector<BlockStart> blockStarts_;  // one per block, and one past the last
    std::size_t lexerValidBefore_ = 1;
};

}  // namespace quillon::document
