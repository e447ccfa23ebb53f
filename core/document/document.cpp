/*
 * Turns edits given as positions or byte offsets into undoable steps on a block-based text buffer.
 * The editing methods work out offsets and apply their edits through a PendingStep, whose Commit
 * records them in the history, sets the modified flag and sends the merged line range to the
 * observer. Typing that continues the previous keystroke bypasses this and lengthens the open step
 * in place. Undo and redo replay a recorded step backwards or forwards on the same buffer. Loading
 * and clearing replace the text and drop the history, whose offsets fit only the old text.
 */
#include "core/document/document.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "core/document/line_breaks.h"

namespace quillon::document {
namespace {

// Letters and digits of code page 1252, and the underscore: what a word is made of for undo grouping.
bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || byte == '_') {
        return true;
    }
    switch (byte) {
        case 0x8A:  // Š
        case 0x8C:  // Œ
        case 0x8E:  // Ž
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
        case 0x9F:  // Ÿ
            return true;
        case 0xD7:  // ×
        case 0xF7:  // ÷
            return false;
        default:
            // From 0xC0 up the code page holds letters, apart from the two signs above; the bytes
            // left below that separate words.
            return byte >= 0xC0;
    }
}

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The lines joined by `lineBreak`, without a break after the last one.
std::string JoinBetween(const std::vector<std::string>& lines, std::string_view lineBreak) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += lineBreak;
        out += lines[i];
    }
    return out;
}

}  // namespace

// Merges the line ranges of successive changes into one range of the text before the first and after the last.
class Document::ChangeUnion {
public:
    void Add(const TextChange& change) {
        if (!any_) {
            any_ = true;
            first_ = change.firstLine;
            oldEnd_ = first_ + change.linesRemoved;
            newEnd_ = first_ + change.linesInserted;
            return;
        }
        // The new change counts lines in the current text, where the range ends at newEnd_. Lines
        // past that end are still unchanged, so reaching further extends the old range by the same
        // number. Example: {2, 1, 3} gives old end 3 and new end 5; adding {7, 1, 2} gives end 8,
        // old end 3 + 3 = 6 and new end 8 + 2 - 1 = 9, so the result is {2, 4, 7}.
        const std::size_t end = std::max(newEnd_, change.firstLine + change.linesRemoved);
        oldEnd_ += end - newEnd_;
        first_ = std::min(first_, change.firstLine);
        newEnd_ = end + change.linesInserted - change.linesRemoved;
    }
    bool Any() const { return any_; }
    TextChange Result() const { return {first_, oldEnd_ - first_, newEnd_ - first_}; }

private:
    bool any_ = false;
    std::size_t first_ = 0;
    // One past the last changed line, counted in the text before the first change; newEnd_ is the
    // same boundary in the text after the last one.
    std::size_t oldEnd_ = 0;
    std::size_t newEnd_ = 0;
};

// One undoable change in the making. Its edits reach the text one by one; should one of them, or anything the
// change does between them, fail, the destructor reverts those made: the document is either wholly changed or
// untouched, and the history records only complete changes.
class Document::PendingStep {
public:
    PendingStep(Document& document, const Selection& before, const Selection& after, bool isTyping = false)
        : document_(document), step_{{}, before, after, isTyping} {}
    PendingStep(const PendingStep&) = delete;
    PendingStep& operator=(const PendingStep&) = delete;

    ~PendingStep() {
        if (committed_)
            return;
        // Each revert restores a state the buffer held a moment ago, within memory it already has: it cannot fail.
        for (std::size_t i = step_.edits.size(); i-- > 0;) {
            const Edit& edit = step_.edits[i];
            // Last edit first, because an offset is right only for the text as it stood when its
            // edit was made.
            document_.buffer_.Replace(edit.offset, edit.inserted.size(), edit.removed);
            document_.buffer_.RestoreLineData(backups_[i]);
        }
    }

    UndoStep& Step() { return step_; }

    // An edit that neither removes nor inserts is dropped here, so a step made of such edits stays
    // empty and Commit records nothing.
    void Apply(std::size_t offset, std::size_t removeLength, std::string inserted) {
        if (removeLength == 0 && inserted.empty())
            return;
        TextBuffer& buffer = document_.buffer_;
        // The removed bytes must be copied out while the buffer still holds them.
        step_.edits.push_back({offset, buffer.Bytes(offset, removeLength), std::move(inserted)});
        try {
            TextBuffer::LineDataBackup& backup = backups_.emplace_back();
            change_.Add(buffer.Replace(offset, removeLength, step_.edits.back().inserted, &backup));
        } catch (...) {
            // This edit did not happen: only the earlier ones are to be reverted.
            step_.edits.pop_back();
            // The failure may have come before or after the backup was added; resizing to the
            // number of edits covers both and keeps the two lists paired by index.
            backups_.resize(step_.edits.size());
            throw;
        }
    }

    void Commit() {
        if (!step_.edits.empty()) {
            // Making room may fail, so it comes while committed_ is still false and step_ still
            // holds its edits: the destructor needs both to revert.
            document_.history_.MakeRoomToRecord();
            document_.history_.Record(std::move(step_));
            document_.modified_ = true;
        }
        // Set before the observer runs, so that an exception thrown there does not revert a step
        // the history already holds.
        committed_ = true;
        if (change_.Any())
            document_.Notify(change_.Result());
    }

private:
    Document& document_;
    UndoStep step_;
    std::vector<TextBuffer::LineDataBackup> backups_;  // one per edit made
    ChangeUnion change_;
    bool committed_ = false;
};

Document::Document() = default;

Document::Document(std::size_t blockBytes) : buffer_(blockBytes) {}

void Document::Load(std::string_view fileBytes) {
    LoadWith(fileBytes.size(), [fileBytes](std::span<char> out) {
        // An empty view may have a null data pointer, which memcpy must not be given even for zero
        // bytes.
        if (!fileBytes.empty())
            std::memcpy(out.data(), fileBytes.data(), fileBytes.size());
    });
}

void Document::LoadWith(std::size_t size, const std::function<void(std::span<char>)>& fill) {
    // Read before the buffer is replaced: the observer is told how many old lines went away.
    const std::size_t oldCount = LineCount();
    lineBreak_ = buffer_.Load(size, fill);
    history_.Clear();
    Notify({0, oldCount, LineCount()});
}

void Document::Clear() {
    const std::size_t oldCount = LineCount();
    buffer_.Clear();
    lineBreak_ = text::LineBreak::CrLf;
    history_.Clear();
    // The 1 is the single empty line that an empty document still has.
    Notify({0, oldCount, 1});
}

std::string Document::WholeText(text::LineBreak lineBreak) const {
    const std::string_view separator = text::LineBreakBytes(lineBreak);
    std::string out;
    // Size() also counts the stored breaks, so this is an upper bound and the string need not grow
    // while lines are appended.
    out.reserve(Size() + LineCount() * separator.size());
    buffer_.AppendLines(separator, out);
    return out;
}

TextPosition Document::PositionOf(std::size_t offset) const {
    offset = std::min(offset, Size());
    const std::size_t line = buffer_.LineOf(offset);
    return {line, offset - LineStart(line)};
}

std::size_t Document::OffsetOf(TextPosition position) const {
    const std::size_t line = ClampLine(position.line);
    if (line != position.line)
        return buffer_.LineEnd(line);
    return LineStart(line) + std::min(position.column, LineLength(line));
}

std::string Document::SelectionText(const Selection& selection) const {
    const TextPosition from = std::min(selection.anchor, selection.caret);
    const TextPosition to = std::max(selection.anchor, selection.caret);
    const std::size_t firstLine = ClampLine(from.line);
    const std::size_t lastLine = ClampLine(to.line);
    // Columns are ordered on their own, since a rectangle may be drawn towards the lower left:
    // anchor (1, 8) and caret (3, 2) cover columns 2 to 8.
    const std::size_t left = std::min(selection.anchor.column, selection.caret.column);
    const std::size_t right = std::max(selection.anchor.column, selection.caret.column);
    std::string out;
    for (std::size_t line = firstLine; line <= lastLine; ++line) {
        const std::size_t length = LineLength(line);
        std::size_t begin = 0;
        std::size_t end = length;
        if (selection.isColumn) {
            // A line that ends left of the rectangle gives an empty part but still gets its break:
            // length 4 with columns 6 to 9 makes both ends 4.
            begin = std::min(left, length);
            end = std::min(right, length);
        } else {
            if (line == from.line)
                begin = std::min(from.column, length);
            // Compared with the unclamped line: if `to` lies past the last line, no line matches
            // and the last one is taken to its end.
            if (line == to.line)
                end = std::min(to.column, length);
        }
        if (line > firstLine)
            out += "\r\n";
        out += buffer_.Bytes(LineStart(line) + begin, end - begin);
    }
    return out;
}

Selection Document::Type(const Selection& current, std::string_view typed) {
    // ExtendTyping reads the first typed byte, so there must be one.
    if (typed.empty())
        return current;
    Selection after;
    if (ExtendTyping(current, typed, after))
        return after;
    return ReplaceSelectionAsStep(current, typed, true);
}

// Shares its path with typing; the step's typing flag is what tells the two apart.
Selection Document::ReplaceSelection(const Selection& current, std::string_view text) {
    return ReplaceSelectionAsStep(current, text, false);
}

Selection Document::ReplaceText(TextPosition from, TextPosition to, std::string_view text, const Selection& current) {
    if (to < from)
        std::swap(from, to);
    from.line = ClampLine(from.line);
    const std::size_t length = LineLength(from.line);
    const std::size_t offset = LineStart(from.line) + std::min(from.column, length);
    const std::size_t end = std::max(offset, OffsetOf(to));
    // A start in virtual space is padded from the line's end: column 7 on a line of 4 bytes gives
    // three blanks. They belong to the inserted text, so undo removes them as well.
    std::string inserted = Blanks(from.column > length ? from.column - length : 0);
    inserted += text;
    // The final caret depends on the changed text, so `current` serves as `after` until it is
    // known.
    PendingStep pending(*this, current, current);
    // Computed before the move below takes the string's contents.
    const std::size_t insertedEnd = offset + inserted.size();
    pending.Apply(offset, end - offset, std::move(inserted));
    // Looked up after the edit, because breaks in the inserted text may put its end on a later
    // line.
    const Selection after = Selection::Caret(PositionOf(insertedEnd));
    pending.Step().after = after;
    pending.Commit();
    return after;
}

// Removal and insertion are separate edits of one step, so one undo takes back both. The insertion
// comes last, which lets ExtendTyping append later keystrokes to the step's last edit.
Selection Document::ReplaceSelectionAsStep(const Selection& current, std::string_view text, bool isTyping) {
    PendingStep pending(*this, current, current, isTyping);
    TextPosition insertAt = std::min(current.anchor, current.caret);
    if (current.isColumn && !current.IsEmpty()) {
        const std::size_t left = std::min(current.anchor.column, current.caret.column);
        const std::size_t right = std::max(current.anchor.column, current.caret.column);
        const std::size_t lastLine = ClampLine(std::max(current.anchor.line, current.caret.line));
        // The rectangle's bytes are found first and cut from the last line up: emptying a line between a lone CR
        // and an LF pairs them into one break, which moves the lines below it up.
        std::vector<std::pair<std::size_t, std::size_t>> cuts;
        for (std::size_t line = ClampLine(insertAt.line); line <= lastLine; ++line) {
            const std::size_t length = LineLength(line);
            const std::size_t begin = std::min(left, length);
            const std::size_t end = std::min(right, length);
            if (end > begin)
                cuts.emplace_back(LineStart(line) + begin, end - begin);
        }
        // Cutting from the end leaves the offsets of the cuts still to come unchanged.
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut)
            pending.Apply(cut->first, cut->second, {});
        // The upper corner may be the rectangle's right one, but the text goes in at the left
        // edge.
        insertAt.column = left;
    } else {
        const TextPosition to = std::max(current.anchor, current.caret);
        const std::size_t line = ClampLine(insertAt.line);
        const std::size_t length = LineLength(line);
        const std::size_t offset = LineStart(line) + std::min(insertAt.column, length);
        const std::size_t end = std::max(offset, OffsetOf(to));
        if (end > offset)
            pending.Apply(offset, end - offset, {});
    }
    // The removal may have changed the line count and this line's length, so line, length and
    // offset are all worked out again.
    insertAt.line = ClampLine(insertAt.line);
    const std::size_t length = LineLength(insertAt.line);
    const std::size_t offset = LineStart(insertAt.line) + std::min(insertAt.column, length);
    // A pure deletion gets no padding, so deleting with the caret in virtual space adds no blanks
    // to the line.
    std::string inserted =
        text.empty() ? std::string() : Blanks(insertAt.column > length ? insertAt.column - length : 0);
    inserted += text;
    const std::size_t insertedEnd = offset + inserted.size();
    // Does nothing when only a deletion was asked for, as `inserted` is then empty.
    pending.Apply(offset, 0, std::move(inserted));
    // After a deletion the caret keeps its column even past the line's end; PositionOf would pull
    // it back to an existing byte.
    const Selection after = Selection::Caret(text.empty() ? insertAt : PositionOf(insertedEnd));
    pending.Step().after = after;
    pending.Commit();
    return after;
}

// A keystroke right after the previous one, at the caret it left, joins its step unless it starts a new word.
bool Document::ExtendTyping(const Selection& current, std::string_view typed, Selection& after) {
    UndoStep* open = history_.OpenTypingStep();
    // Comparing with the selection the step left behind catches a caret that has moved since.
    if (open == nullptr || !current.IsEmpty() || open->after != current || open->edits.empty())
        return false;
    Edit& last = open->edits.back();
    const std::size_t offset = OffsetOf(current.caret);
    // The new bytes must directly follow the step's last insertion, since they are appended to
    // that edit: "ab" inserted at offset 10 can grow only at offset 12.
    if (last.inserted.empty() || last.offset + last.inserted.size() != offset)
        return false;
    // OffsetOf maps virtual space to the line's end, so the test above could pass there; the
    // blanks needed are added by starting a new step instead.
    if (current.caret.column > LineLength(ClampLine(current.caret.line)))
        return false;
    // Typing "ab cd" gives the steps "ab " and "cd": a blank joins the word before it, while a
    // word byte after a blank opens a new step.
    if (IsWordByte(typed.front()) && !IsWordByte(last.inserted.back()))
        return false;

    // Room for the keystroke in the step first, so that the text never holds more than the step records.
    last.inserted.reserve(last.inserted.size() + typed.size());
    Notify(buffer_.Replace(offset, 0, typed));
    last.inserted += typed;
    open->after = Selection::Caret(PositionOf(offset + typed.size()));
    modified_ = true;
    after = open->after;
    return true;
}

void Document::ReplaceRanges(std::span<const RangeReplacement> ranges,
                             const Selection& before,
                             const Selection& after) {
    // The whole list is checked before the first edit, so a bad range is refused with the text
    // untouched.
    std::size_t previousEnd = 0;
    for (const RangeReplacement& range : ranges) {
        // The order of the tests matters: once the offset is known to be inside the text, Size() -
        // range.offset cannot wrap, whereas offset + length could. Ranges may touch, and each
        // offset refers to the text before any replacement.
        if (range.offset < previousEnd || range.offset > Size() || range.length > Size() - range.offset) {
            throw std::invalid_argument("replacement ranges must be ascending, apart and inside the text");
        }
        previousEnd = range.offset + range.length;
    }
    PendingStep pending(*this, before, after);
    pending.Step().edits.reserve(ranges.size());
    std::size_t shift = 0;  // how far earlier replacements moved the later ranges, modulo the word size
    for (const RangeReplacement& range : ranges) {
        pending.Apply(range.offset + shift, range.length, std::string(range.text));
        // May wrap below zero, which the unsigned addition above undoes: replacing 4 bytes at
        // offset 5 by 1 makes shift -3 modulo the word size, and a range at 20 is then applied at
        // 17.
        shift += range.text.size() - range.length;
    }
    pending.Commit();
}

Selection Document::PasteColumnBlock(TextPosition at, std::string_view block, const Selection& current) {
    at.line = ClampLine(at.line);
    // There must be at least one piece, since the caret is worked out from the last one.
    const std::vector<std::string> pieces = text::SplitLines(block).lines;
    const std::string_view lineBreak = text::LineBreakBytes(lineBreak_);
    PendingStep pending(*this, current, current);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string& piece = pieces[i];
        const std::size_t line = at.line + i;
        // LineCount() is read anew for each piece because added lines raise it. The missing line
        // is thus the next one after the end, and a single break creates it.
        if (line >= LineCount()) {
            std::string added(lineBreak);
            // An empty piece adds a bare line without blanks; on an existing line it changes
            // nothing at all.
            if (!piece.empty())
                added += Blanks(at.column) + piece;
            pending.Apply(Size(), 0, std::move(added));
            continue;
        }
        if (piece.empty())
            continue;
        const std::size_t length = LineLength(line);
        std::string inserted = Blanks(at.column > length ? at.column - length : 0) + piece;
        pending.Apply(LineStart(line) + std::min(at.column, length), 0, std::move(inserted));
    }
    // With an empty last piece nothing was padded, so this column may lie in virtual space.
    const Selection after = Selection::Caret({at.line + pieces.size() - 1, at.column + pieces.back().size()});
    pending.Step().after = after;
    pending.Commit();
    return after;
}

void Document::InsertLines(std::size_t index, const std::vector<std::string>& lines, const Selection& current) {
    if (lines.empty())
        return;
    const std::string_view lineBreak = text::LineBreakBytes(lineBreak_);
    // An empty document already has one empty line, which the first inserted line fills; a break
    // before or after would leave an extra empty line.
    if (Size() == 0) {
        LineListStep(0, 0, JoinBetween(lines, lineBreak), current);
    } else if (index >= LineCount()) {
        // The stored text has no final break, so one must come first to end the present last line.
        LineListStep(Size(), 0, std::string(lineBreak) + JoinBetween(lines, lineBreak), current);
    } else {
        // Here the last inserted line needs a break as well, to part it from line `index`, which
        // moves down.
        LineListStep(LineStart(index), 0, text::JoinLines(lines, lineBreak_), current);
    }
}

void Document::AppendLines(const std::vector<std::string>& lines, const Selection& current) {
    InsertLines(LineCount(), lines, current);
}

void Document::ReplaceLine(std::size_t index, std::string_view text, const Selection& current) {
    // Unlike the methods that take positions, this one refuses a line past the end instead of
    // clamping it.
    if (index >= LineCount())
        throw std::out_of_range("no such line");
    // The length excludes the line's break, which therefore stays in place.
    LineListStep(LineStart(index), LineLength(index), std::string(text), current);
}

void Document::ReplaceWholeText(std::string_view text, const Selection& current) {
    // The stored text holds no final break: "a\r\nb\r\n" becomes "a\r\nb", which is two lines.
    text.remove_suffix(FinalBreakLength(text));
    LineListStep(0, Size(), std::string(text), current);
}

void Document::LineListStep(std::size_t offset,
                            std::size_t removeLength,
                            std::string inserted,
                            const Selection& current) {
    // Before and after are the same selection, so undo and redo both give back `current`.
    PendingStep pending(*this, current, current);
    pending.Apply(offset, removeLength, std::move(inserted));
    pending.Commit();
}

// Undo and redo restore states the buffer held since it was loaded, within the memory it has: once the history has
// room for the step, nothing they do can fail.
std::optional<Selection> Document::Undo() {
    if (!CanUndo())
        return std::nullopt;
    history_.MakeRoomToUndo();
    const UndoStep& step = history_.NextUndo();
    ChangeUnion change;
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
        // Edits are taken back last to first, because each offset counts on the edits before it
        // still being in place.
        change.Add(buffer_.Replace(edit->offset, edit->inserted.size(), edit->removed));
    }
    // Copied before FinishUndo, since `step` refers to an entry of the history.
    const Selection selection = step.before;
    history_.FinishUndo();
    modified_ = true;
    // One notification covers the whole step, sent once text, history and modified flag agree, so
    // the observer may query the document.
    if (change.Any())
        Notify(change.Result());
    return selection;
}

std::optional<Selection> Document::Redo() {
    if (!CanRedo())
        return std::nullopt;
    history_.MakeRoomToRedo();
    const UndoStep& step = history_.NextRedo();
    ChangeUnion change;
    // Forwards this time: each edit finds the text as it was when first applied, so the recorded
    // offsets hold again.
    for (const Edit& edit : step.edits)
        change.Add(buffer_.Replace(edit.offset, edit.removed.size(), edit.inserted));
    const Selection selection = step.after;
    history_.FinishRedo();
    modified_ = true;
    if (change.Any())
        Notify(change.Result());
    return selection;
}

std::optional<std::size_t> Document::FindMarkedLine(LineMarks mask, std::size_t fromLine) const {
    return buffer_.FindMarkedLine(mask, fromLine);
}

void Document::Notify(const TextChange& change) const {
    // Calling an empty std::function would throw, and a document may have no observer.
    if (observer_)
        observer_(change);
}

}  // namespace quillon::document
