#pragma once
// The small markup of the rich-text link label: <b>, <i>, <u>, <br> and <link>, and the word-wrapped layout of
// the parsed text. Measuring is left to the caller, so the layout is the same with any font system.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::ui {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const TextStyle&) const = default;
};

// A stretch of text in one style; `link` is the 0-based link number, or -1 outside links. A run with
// `lineBreak` set stands for a <br> and has no text.
struct MarkupRun {
    std::u16string text;
    TextStyle style;
    int link = -1;
    bool lineBreak = false;
};

struct ParsedMarkup {
    std::vector<MarkupRun> runs;
    // The plain text of each link, by link number.
    std::vector<std::u16string> linkTexts;
};

// Tag names ignore letter case; "<br/>" is a break too. A tag the label does not know, or a lone "<", stays in the
// text as written. Closing tags without an opening one are ignored.
ParsedMarkup ParseLinkMarkup(std::u16string_view markup);

struct PlacedFragment {
    int x = 0;
    int line = 0;
    int width = 0;
    std::u16string text;
    TextStyle style;
    int link = -1;
};

struct MarkupLayout {
    std::vector<PlacedFragment> fragments;
    int lineCount = 0;
};

// Width in pixels of `text` drawn in `style`.
using TextWidthFunction = std::function<int(std::u16string_view text, const TextStyle& style)>;

// Breaks lines at <br> and, when a word does not fit in `maxWidth`, before that word; a word wider than a whole
// line is cut between characters. Every white-space character counts as one space; spaces where a line wraps are
// dropped.
MarkupLayout LayoutMarkup(const ParsedMarkup& markup, int maxWidth, const TextWidthFunction& measure);

// The link under the point, or -1; lines are `lineHeight` pixels high.
int LinkAt(const MarkupLayout& layout, int lineHeight, int x, int y);

}  // namespace quillon::ui
