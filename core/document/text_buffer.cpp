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

}  // namespace

TextBuffer::TextBuffer() {
    ResetLineData(1);
}

text::LineBreak TextBuffer::Load(std::size_t size, const std::function<void(std::span<char>)>& fill) {
    if (size > kMaxTextSize)
        throw std::length_error("text too large for the editor");
    GapVector<char> bytes;
    // Gap at the end, a little room for the first edits; it grows by a sixth when it runs out.
    char* const data = bytes.PrepareForOverwrite(size, std::max<std::size_t>(size / 64, 4096));
    fill({data, size});
    const std::string_view loaded(data, size);
    const std::size_t kept = size - FinalBreakLength(loaded);

    std::vector<std::uint32_t> starts{0};
    starts.reserve(kept / 48 + 16);  // batch lines are rarely shorter on average
    text::LineBreakTally breaks;
    ForEachLineStart(loaded.substr(0, kept), '\0', 0, [&](std::size_t start) {
        starts.push_back(static_cast<std::uint32_t>(start));
        breaks.Add(BreakBefore(loaded, start));
    });
    if (kept < size)
        breaks.Add(BreakBefore(loaded, size));
    bytes.Erase(kept, size - kept);

    bytes_ = std::move(bytes);
    lines_.Reset(starts);
    ResetLineData(starts.size());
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

TextChange TextBuffer::Replace(std::size_t offset, std::size_t removedLength, std::string_view inserted) {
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

    bytes_.Erase(offset, removedLength);
    bytes_.Insert(offset, inserted.data(), inserted.size());

    const auto window = bytes_.PieceBeforeGap(p, insertedWindow);
    const std::size_t windowEnd = p + insertedWindow;
    const char following = windowEnd < Size() ? At(windowEnd) : '\0';
    std::vector<std::size_t> added;
    ForEachLineStart(std::string_view(window.data(), window.size()), following, p,
                     [&added](std::size_t start) { added.push_back(start); });

    lines_.Replace(line, removedStarts, added,
                   static_cast<std::int64_t>(insertedWindow) - static_cast<std::int64_t>(removedWindow));
    assert(bytes_.Size() == 0 || LineStart(LineCount() - 1) <= bytes_.Size());

    // Whole lines replaced by whole lines: the line at `offset` starts the same way before and after, and both the
    // removed and the inserted bytes end at a line start.
    const bool startSurvives = !widened || (!added.empty() && added.front() == offset);
    const bool insertedEndsLine = inserted.empty() || (!added.empty() && added.back() == offset + inserted.size());
    const bool wholeLines = editStartsLine && startSurvives && removedEndsLine && insertedEndsLine;
    if (wholeLines) {
        const std::size_t at = widened ? line + 1 : line;
        const std::size_t linesRemoved = removedStarts - (widened ? 1 : 0);
        const std::size_t linesInserted = added.size() - (widened ? 1 : 0);
        if (linesRemoved != linesInserted) {
            ReplaceLineData(at, linesRemoved, linesInserted);
            InvalidateLexerStatesFrom(at);
        } else {
            InvalidateLexerStatesFrom(at + 1);
        }
        return {at, linesRemoved, linesInserted};
    }
    if (removedStarts != added.size())
        ReplaceLineData(line + 1, removedStarts, added.size());
    InvalidateLexerStatesFrom(line + 1);
    return {line, removedStarts + 1, added.size() + 1};
}

void TextBuffer::SetLineLexerState(std::size_t line, LexerState state) {
    lexerStates_.At(line) = state;
    if (line == lexerValidBefore_)
        ++lexerValidBefore_;
}

std::size_t TextBuffer::MemoryBytes() const {
    return bytes_.CapacityBytes() + lines_.MemoryBytes() + marks_.CapacityBytes() + lexerStates_.CapacityBytes();
}

void TextBuffer::ResetLineData(std::size_t lineCount) {
    const std::size_t spare = lineCount / 64 + 64;
    std::fill_n(marks_.PrepareForOverwrite(lineCount, spare), lineCount, LineMarks{0});
    std::fill_n(lexerStates_.PrepareForOverwrite(lineCount, spare), lineCount, LexerState{0});
    lexerValidBefore_ = 1;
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
