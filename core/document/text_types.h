#pragma once
// Plain values shared by the document model and its callers.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon::document {

// A place in the document: 0-based line and 0-based byte column. The column may lie past the line's end (virtual
// space); the editor control shows both numbers 1-based.
struct TextPosition {
    std::size_t line = 0;
    std::size_t column = 0;
    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// What the caret and selection looked like; an undo step carries the one before and the one after its change.
// A column selection is the rectangle between anchor and caret.
struct Selection {
    TextPosition anchor;
    TextPosition caret;
    bool isColumn = false;

    static Selection Caret(TextPosition at) { return {at, at, false}; }
    bool IsEmpty() const { return anchor == caret; }
    friend bool operator==(const Selection&, const Selection&) = default;
};

// Lines [firstLine, firstLine + linesRemoved) of the text before the change became lines
// [firstLine, firstLine + linesInserted) after it; every other line kept its text.
struct TextChange {
    std::size_t firstLine = 0;
    std::size_t linesRemoved = 0;
    std::size_t linesInserted = 0;
    friend bool operator==(const TextChange&, const TextChange&) = default;
};

// One match of "replace all": `length` bytes at byte `offset` of the current text become `text`.
struct RangeReplacement {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string_view text;
};

// Per-line marks: one bit per bookmark and one for a breakpoint, set and read by the editor control. The high half
// is a tag that the marks' owner attaches to a line (the main window numbers its breakpoints with it); it moves with
// the line like the marks.
using LineMarks = std::uint32_t;
constexpr int kLineTagShift = 16;
constexpr LineMarks kLineTagMask = 0xFFFF0000u;
constexpr int kBookmarkCount = 10;
constexpr LineMarks BookmarkMark(int number) {
    return static_cast<LineMarks>(1u << number);
}
constexpr LineMarks kBreakpointMark = 1u << kBookmarkCount;

// The syntax lexer's state at the start of a line; its meaning belongs to the lexer.
using LexerState = std::uint8_t;

}  // namespace quillon::document
