#pragma once
// The document's bytes, the index of line starts and the per-line data (marks, lexer state at line start), kept in
// step through one editing primitive. It knows nothing of undo, selections or observers.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/gap_vector.h"
#include "core/document/line_index.h"
#include "core/document/text_types.h"
#include "core/text/lines.h"

namespace quillon::document {

class TextBuffer {
public:
    TextBuffer();  // one empty line

    // Replaces everything by `size` bytes that `fill` writes straight into the buffer (a file read, usually). A final
    // line break ends the last line and is not kept; marks are cleared. Returns the style to save with (see
    // text::LineBreakTally). When `fill` or an allocation throws, the buffer is left as it was.
    text::LineBreak Load(std::size_t size, const std::function<void(std::span<char>)>& fill);
    void Clear();

    std::size_t Size() const { return bytes_.Size(); }
    char At(std::size_t offset) const { return bytes_[offset]; }
    std::string Bytes(std::size_t offset, std::size_t length) const;
    void CopyBytes(std::size_t offset, std::size_t length, char* out) const { bytes_.CopyOut(offset, length, out); }
    // The whole text in one piece; moves the gap to the end. Valid until the next change.
    std::string_view View();

    std::size_t LineCount() const { return lines_.LineCount(); }
    std::size_t LineStart(std::size_t line) const { return lines_.LineStart(line); }
    // Where the line's bytes end, before its break.
    std::size_t LineEnd(std::size_t line) const;
    std::size_t LineLength(std::size_t line) const { return LineEnd(line) - LineStart(line); }
    std::size_t LineOf(std::size_t offset) const { return lines_.LineOf(offset); }
    // Where the line starts when every break is counted as a CR LF pair, and the line holding such an offset.
    std::size_t CrLfLineStart(std::size_t line) const { return lines_.CrLfLineStart(line); }
    std::size_t LineOfCrLfOffset(std::size_t offset) const { return lines_.LineOfCrLfOffset(offset); }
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

    LineMarks Marks(std::size_t line) const { return marks_[line]; }
    void SetMarks(std::size_t line, LineMarks marks) { marks_.At(line) = marks; }

    // States of lines [0, LexerStatesValidBefore()) are known; line 0 always starts in the initial state 0. An edit
    // on a line makes the states of the lines after it unknown again.
    LexerState LineLexerState(std::size_t line) const { return lexerStates_[line]; }
    std::size_t LexerStatesValidBefore() const { return lexerValidBefore_; }
    // Storing the state of the first unknown line makes it known.
    void SetLineLexerState(std::size_t line, LexerState state);

    // Bytes held by the text, the line index and the per-line data, gaps included.
    std::size_t MemoryBytes() const;

private:
    void ReplaceLineData(std::size_t at, std::size_t removed, std::size_t inserted);
    void InvalidateLexerStatesFrom(std::size_t line);

    GapVector<char> bytes_;
    LineIndex lines_;
    GapVector<LineMarks> marks_;
    GapVector<LexerState> lexerStates_;
    std::size_t lexerValidBefore_ = 1;
};

}  // namespace quillon::document
