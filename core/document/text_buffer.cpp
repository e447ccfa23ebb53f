#include "core/document/text_buffer.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "core/document/line_breaks.h"

namespace quillon::document {
namespace {

// Line starts are stored in 32 bits, which is also all a 32-bit process could hold.
constexpr std::size_t kMaxTextSize = 0xFFFFFFFEu;

// Per-line data for a new text: every line unmarked and in the initial lexer state, with a little room to grow.
template <typename T>
GapVector<T> ZeroedPerLine(std::size_t lineCount) {
    GapVector<T> data;
    std::fill_n(data.PrepareForOverwrite(lineCount, lineCount / 64 + 64), lineCount, T{0});
    return data;
}

}  // namespace

TextBuffer::TextBuffer() : marks_(ZeroedPerLine<LineMarks>(1)), lexerStates_(ZeroedPerLine<LexerState>(1)) {}

text::LineBreak TextBuffer::Load(std::size_t size, const std::function<void(std::span<char>)>& fill) {
    if (size > kMaxTextSize)
        throw std::length_error("text too large for the editor");
    // Everything is built aside and moved in at the end, so that a failed read or allocation leaves the text as it
    // was.
    GapVector<char> bytes;
    // Gap at the end, a little room for the first edits; it grows by a sixth when it runs out.
    char* const data = bytes.PrepareForOverwrite(size, std::max<std::size_t>(size / 64, 4096));
    fill({data, size});
    const std::string_view loaded(data, size);
    const std::size_t kept = size - FinalBreakLength(loaded);

    std::vector<LineIndex::Entry> starts{{0, 0}};
    starts.reserve(kept / 48 + 16);  // batch lines are rarely shorter on average
    text::LineBreakTally breaks;
    std::uint32_t shortBreaks = 0;
    ForEachLineStart(loaded.substr(0, kept), '\0', 0, [&](std::size_t start) {
        const text::LineBreak kind = BreakBefore(loaded, start);
        shortBreaks += kind == text::LineBreak::CrLf ? 0 : 1;
        starts.push_back({static_cast<std::uint32_t>(start), shortBreaks});
        breaks.Add(kind);
    });
    if (kept < size)
        breaks.Add(BreakBefore(loaded, size));
    bytes.Erase(kept, size - kept);
    LineIndex lines;
    lines.Reset(starts);
    GapVector<LineMarks> marks = ZeroedPerLine<LineMarks>(starts.size());
    GapVector<LexerState> lexerStates = ZeroedPerLine<LexerState>(starts.size());

    bytes_ = std::move(bytes);
    lines_ = std::move(lines);
    marks_ = std::move(marks);
    lexerStates_ = std::move(lexerStates);
    lexerValidBefore_ = 1;
    return breaks.Style();
}

void TextBuffer::Clear() {
    Load(0, [](std::span<char>) {});
}

std::string TextBuffer::Bytes(std::size_t offset, std::size_t length) const {
    std::string out(length, '\0');
    bytes_.CopyOut(offset, length, out.data());
    return out;
}

std::string_view TextBuffer::View() {
    const auto all = bytes_.Contiguous();
    return {all.data(), all.size()};
}

std::size_t TextBuffer::LineEnd(std::size_t line) const {
    if (line + 1 >= LineCount())
        return Size();
    const std::size_t next = LineStart(line + 1);
    const bool crLf = At(next - 1) == '\n' && next >= 2 && At(next - 2) == '\r';
    return next - (crLf ? 2 : 1);
}

std::string_view TextBuffer::LineView(std::size_t line) {
    const std::size_t start = LineStart(line);
    const auto bytes = bytes_.ContiguousRange(start, LineEnd(line) - start);
    return {bytes.data(), bytes.size()};
}

TextChange TextBuffer::Replace(std::size_t offset,
                               std::size_t removedLength,
                               std::string_view inserted,
                               LineDataBackup* backup) {
    if (offset > Size() || removedLength > Size() - offset)
        throw std::out_of_range("edit outside the text");
    if (Size() - removedLength + inserted.size() > kMaxTextSize)
        throw std::length_error("text too large");
    if (removedLength == 0 && inserted.empty())
        return {LineOf(offset), 0, 0};

    // Which line starts can change: a start depends on the byte before it and, after a CR, on the byte at it. So
    // starts in (p, p + removed] go and starts in (p, p + inserted] come, once the window begins before any CR
    // that the edit could pair with an LF or part from one.
    const bool widened = offset > 0 && At(offset - 1) == '\r';
    const std::size_t p = widened ? offset - 1 : offset;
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
    std::size_t addedCount = 0;
    std::size_t firstAdded = 0;
    std::size_t lastAdded = 0;
    forEachAdded([&](std::size_t start) {
        if (addedCount++ == 0)
            firstAdded = start;
        lastAdded = start;
    });

    // Room first: once the bytes have changed, nothing may fail and leave the line index and the per-line data
    // behind them.
    bytes_.Reserve(inserted.size() > removedLength ? inserted.size() - removedLength : 0);
    const std::size_t lineGrowth = addedCount > removedStarts ? addedCount - removedStarts : 0;
    lines_.Reserve(lineGrowth);
    marks_.Reserve(lineGrowth);
    lexerStates_.Reserve(lineGrowth);

    if (backup != nullptr) {
        // The lines whose data the edit can drop: those whose starts go and, when whole lines are replaced, `line`
        // itself. An edit that removes no start drops nothing.
        const std::size_t backedUp = removedStarts == 0 ? 0 : removedStarts + 1;
        backup->firstLine = line;
        backup->marks.resize(backedUp);
        backup->lexerStates.resize(backedUp);
        marks_.CopyOut(line, backedUp, backup->marks.data());
        lexerStates_.CopyOut(line, backedUp, backup->lexerStates.data());
        backup->lexerStatesValidBefore = lexerValidBefore_;
    }

    bytes_.Erase(offset, removedLength);
    bytes_.Insert(offset, inserted.data(), inserted.size());
    const auto isShortBreakBefore = [this](std::size_t start) {
        return !(At(start - 1) == '\n' && start >= 2 && At(start - 2) == '\r');
    };
    lines_.Replace(line, removedStarts, addedCount,
                   static_cast<std::int64_t>(insertedWindow) - static_cast<std::int64_t>(removedWindow), forEachAdded,
                   isShortBreakBefore);
    assert(bytes_.Size() == 0 || LineStart(LineCount() - 1) <= bytes_.Size());

    // Whole lines replaced by whole lines: the line at `offset` starts the same way before and after, and both the
    // removed and the inserted bytes end at a line start.
    const bool startSurvives = !widened || (addedCount > 0 && firstAdded == offset);
    const bool insertedEndsLine = inserted.empty() || (addedCount > 0 && lastAdded == offset + inserted.size());
    const bool wholeLines = editStartsLine && startSurvives && removedEndsLine && insertedEndsLine;
    if (wholeLines) {
        const std::size_t at = widened ? line + 1 : line;
        const std::size_t linesRemoved = removedStarts - (widened ? 1 : 0);
        const std::size_t linesInserted = addedCount - (widened ? 1 : 0);
        if (linesRemoved != linesInserted) {
            ReplaceLineData(at, linesRemoved, linesInserted);
            InvalidateLexerStatesFrom(at);
        } else {
            InvalidateLexerStatesFrom(at + 1);
        }
        return {at, linesRemoved, linesInserted};
    }
    if (removedStarts != addedCount)
        ReplaceLineData(line + 1, removedStarts, addedCount);
    InvalidateLexerStatesFrom(line + 1);
    return {line, removedStarts + 1, addedCount + 1};
}

void TextBuffer::RestoreLineData(const LineDataBackup& backup) noexcept {
    for (std::size_t i = 0; i < backup.marks.size(); ++i) {
        marks_.At(backup.firstLine + i) = backup.marks[i];
        lexerStates_.At(backup.firstLine + i) = backup.lexerStates[i];
    }
    lexerValidBefore_ = backup.lexerStatesValidBefore;
}

void TextBuffer::SetLineLexerState(std::size_t line, LexerState state) {
    lexerStates_.At(line) = state;
    if (line == lexerValidBefore_)
        ++lexerValidBefore_;
}

std::size_t TextBuffer::MemoryBytes() const {
    return bytes_.CapacityBytes() + lines_.MemoryBytes() + marks_.CapacityBytes() + lexerStates_.CapacityBytes();
}

void TextBuffer::ReplaceLineData(std::size_t at, std::size_t removed, std::size_t inserted) {
    marks_.Erase(at, removed);
    marks_.InsertFill(at, inserted, LineMarks{0});
    lexerStates_.Erase(at, removed);
    lexerStates_.InsertFill(at, inserted, LexerState{0});
    assert(marks_.Size() == LineCount() && lexerStates_.Size() == LineCount());
}

void TextBuffer::InvalidateLexerStatesFrom(std::size_t line) {
    lexerValidBefore_ = std::min(lexerValidBefore_, std::max<std::size_t>(line, 1));
}

}  // namespace quillon::document
