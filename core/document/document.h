#pragma once
// The editor's document: lines of CP1252 bytes with undo, the modified flag, per-line marks and lexer states, and
// a change notification. The editor control drives it with (line, column) positions; search works on the
// contiguous byte view and byte offsets.
//
// Lines: every CR, LF or CR LF in the text is one line boundary. Loading drops the file's final break (it ends the
// last line), so an empty file and a file made of one break are both one empty line. Saving writes every line
// followed by the style's break, the last line included; an empty document therefore saves as one break.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/text_buffer.h"
#include "core/document/text_types.h"
#include "core/document/undo_history.h"
#include "core/text/lines.h"

namespace quillon::document {

class Document {
public:
    using ChangeObserver = std::function<void(const TextChange&)>;

    Document();  // one empty line, CR LF style, unmodified
    // Text kept in blocks of about `blockBytes` (tests use tiny ones to put block boundaries everywhere).
    explicit Document(std::size_t blockBytes);

    // Loading and clearing replace everything (text, marks, undo history), are not undoable and leave the modified
    // flag to the caller. `fill` writes exactly `size` bytes straight into the document's buffer.
    void Load(std::string_view fileBytes);
    void LoadWith(std::size_t size, const std::function<void(std::span<char>)>& fill);
    void Clear();

    // CR LF unless the loaded file used LF alone, or CR alone, for every one of its breaks.
    text::LineBreak LineBreakStyle() const { return lineBreak_; }
    std::string SaveBytes() const { return WholeText(lineBreak_); }
    // Every line followed by `lineBreak`: the form the whole-text commands read (and give to ReplaceWholeText).
    std::string WholeText(text::LineBreak lineBreak = text::LineBreak::CrLf) const;

    std::size_t LineCount() const { return buffer_.LineCount(); }
    std::string Line(std::size_t line) const { return buffer_.LineText(line); }
    std::size_t LineLength(std::size_t line) const { return buffer_.LineLength(line); }
    // The line without copying; valid until the next change or view.
    std::string_view LineView(std::size_t line) { return buffer_.LineView(line); }

    // The stored bytes in one piece (lines separated by their own breaks, no final break), for searching; byte
    // offsets below refer to it. Valid until the next change.
    std::string_view View() { return buffer_.View(); }
    // The same bytes as pieces of whole lines, each in one piece, without gathering the whole text (see TextBuffer).
    std::size_t PieceCount() const { return buffer_.PieceCount(); }
    std::size_t PieceOf(std::size_t offset) const { return buffer_.PieceOf(offset); }
    std::size_t PieceStart(std::size_t piece) const { return buffer_.PieceStart(piece); }
    std::string_view Piece(std::size_t piece) { return buffer_.Piece(piece); }
    std::size_t Size() const { return buffer_.Size(); }
    std::size_t LineStart(std::size_t line) const { return buffer_.LineStart(line); }
    TextPosition PositionOf(std::size_t offset) const;
    // Virtual space and lines past the end map to the nearest existing byte position.
    std::size_t OffsetOf(TextPosition position) const;
    // Offsets in the text read as its lines joined by CR LF, whatever breaks it holds: where a line starts, and the
    // line an offset falls in.
    std::size_t CrLfLineStart(std::size_t line) const { return buffer_.CrLfLineStart(line); }
    std::size_t LineOfCrLfOffset(std::size_t offset) const { return buffer_.LineOfCrLfOffset(offset); }

    // What copying the selection gives: the covered part of each line (a column selection: the rectangle, where
    // short lines give what they have), lines joined by CR LF.
    std::string SelectionText(const Selection& selection) const;

    // Typed characters: replace the selection, or insert at the caret, padding the line with blanks up to a caret in
    // virtual space. Consecutive keystrokes form one undo step per word. Returns the selection after typing.
    Selection Type(const Selection& current, std::string_view typed);
    // Paste, cut, delete and text that commands insert "as if typed": one undo step each.
    Selection ReplaceSelection(const Selection& current, std::string_view text);
    Selection ReplaceText(TextPosition from, TextPosition to, std::string_view text, const Selection& current);
    // Replace all: ranges in ascending, non-overlapping order, as byte offsets of the current text; one undo step.
    void ReplaceRanges(std::span<const RangeReplacement> ranges, const Selection& before, const Selection& after);
    // Each line of `block` inserted at `at.column` of successive lines from `at.line`, padding short lines and adding
    // lines past the end; one undo step. Returns the caret after the block's last line.
    Selection PasteColumnBlock(TextPosition at, std::string_view block, const Selection& current);

    // Line-list operations, for commands that write lines directly; one undo step each. A line holding a break
    // becomes several lines. On an empty document, inserted or appended lines become the whole document.
    void InsertLines(std::size_t index, const std::vector<std::string>& lines, const Selection& current = {});
    void AppendLines(const std::vector<std::string>& lines, const Selection& current = {});
    void ReplaceLine(std::size_t index, std::string_view text, const Selection& current = {});
    // `text` is split like a loaded file (a final break does not add a line); the line break style stays.
    void ReplaceWholeText(std::string_view text, const Selection& current = {});

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // Each returns the selection to show, or nothing when there was no step.
    std::optional<Selection> Undo();
    std::optional<Selection> Redo();
    // The next keystroke starts a new undo step (the caret moved, the editor lost focus, ...).
    void CloseTypingGroup() { history_.CloseTypingGroup(); }

    // Set by every change, undo and redo; cleared only by the caller (load, save, new).
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

    LineMarks Marks(std::size_t line) const { return buffer_.Marks(line); }
    void SetMarks(std::size_t line, LineMarks marks) { buffer_.SetMarks(line, marks); }
    // The first line at or after `fromLine` that carries any of `mask`.
    std::optional<std::size_t> FindMarkedLine(LineMarks mask, std::size_t fromLine = 0) const;

    LexerState LineLexerState(std::size_t line) const { return buffer_.LineLexerState(line); }
    void SetLineLexerState(std::size_t line, LexerState state) { buffer_.SetLineLexerState(line, state); }
    std::size_t LexerStatesValidBefore() const { return buffer_.LexerStatesValidBefore(); }

    // Called after every change of the text, including load, clear, undo and redo.
    void SetChangeObserver(ChangeObserver observer) { observer_ = std::move(observer); }

    // Bytes held by the text, line index and per-line data (the undo history is not counted).
    std::size_t MemoryBytes() const { return buffer_.MemoryBytes(); }

private:
    class ChangeUnion;
    class PendingStep;

    std::size_t ClampLine(std::size_t line) const { return line < LineCount() ? line : LineCount() - 1; }
    void Notify(const TextChange& change) const;
    Selection ReplaceSelectionAsStep(const Selection& current, std::string_view text, bool isTyping);
    bool ExtendTyping(const Selection& current, std::string_view typed, Selection& after);
    void LineListStep(std::size_t offset, std::size_t removeLength, std::string inserted, const Selection& current);

    TextBuffer buffer_;
    UndoHistory history_;
    text::LineBreak lineBreak_ = text::LineBreak::CrLf;
    bool modified_ = false;
    ChangeObserver observer_;
};

}  // namespace quillon::document
