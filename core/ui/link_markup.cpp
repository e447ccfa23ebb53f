/*
 * Turns markup into styled runs, places them on wrapped lines and finds the link at a point.
 * ParseLinkMarkup looks for tags with ReadTag and feeds text and tags to a MarkupBuilder.
 * LayoutMarkup cuts the resulting runs into words and spaces for a LineFiller, which holds them
 * back until it knows whether the word still fits on the line. Link numbers given while parsing
 * travel with the runs into the placed fragments, where LinkAt reads them.
 */
#include "core/ui/link_markup.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace quillon::ui {
namespace {

enum class Tag { Bold, Italic, Underline, Break, Link };

struct ParsedTag {
    Tag tag;
    bool closing = false;
    std::size_t length = 0;  // characters from '<' to '>' inclusive
};

char16_t AsciiLower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
}

// Only the first text is folded; the second must already be in lower case.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lowerName) {
    if (text.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (AsciiLower(text[i]) != lowerName[i])
            return false;
    }
    return true;
}

// "</link>", the longest tag the label knows.
constexpr std::size_t kLongestTag = 7;

// The text must start with "<". An unknown tag gives nothing, which lets the caller keep it as
// text.
std::optional<ParsedTag> ReadTag(std::u16string_view text) {
    // A ">" further away cannot close a known tag; looking no further keeps a text full of "<" linear.
    const std::size_t close = text.substr(0, kLongestTag).find(u'>');
    if (close == std::u16string_view::npos)
        return std::nullopt;
    // For "</b>" close is 3: the name is "/b", then "b" once the slash is removed, and the tag
    // length is 4.
    std::u16string_view name = text.substr(1, close - 1);
    bool closing = false;
    if (!name.empty() && name.front() == u'/') {
        closing = true;
        name.remove_prefix(1);
    }
    struct Known {
        std::u16string_view name;
        Tag tag;
    };
    static constexpr Known kKnown[] = {{u"b", Tag::Bold},   {u"i", Tag::Italic},  {u"u", Tag::Underline},
                                       {u"br", Tag::Break}, {u"br/", Tag::Break}, {u"link", Tag::Link}};
    for (const Known& known : kKnown) {
        if (EqualsIgnoringCase(name, known.name))
            return ParsedTag{known.tag, closing, close + 1};
    }
    return std::nullopt;
}

// Styles are counted, not stacked, so tags may overlap: in "<b>a<i>b</b>c</i>" the "c" is italic
// only.
class MarkupBuilder {
public:
    void AddText(std::u16string_view text) {
        if (text.empty())
            return;
        const TextStyle style = CurrentStyle();
        // The open link is the last one added, so its number is the size minus one.
        const int link = inLink_ ? static_cast<int>(parsed_.linkTexts.size()) - 1 : -1;
        if (!parsed_.runs.empty()) {
            MarkupRun& last = parsed_.runs.back();
            // Text is merged into the last run only if style and link both match; after a break a
            // new run must start, or the text would land before the break.
            if (!last.lineBreak && last.style == style && last.link == link) {
                last.text += text;
                AddToLink(text);
                return;
            }
        }
        parsed_.runs.push_back(MarkupRun{std::u16string(text), style, link, false});
        AddToLink(text);
    }

    void Apply(const ParsedTag& tag) {
        switch (tag.tag) {
            case Tag::Bold:
                Count(bold_, tag.closing);
                break;
            case Tag::Italic:
                Count(italic_, tag.closing);
                break;
            case Tag::Underline:
                Count(underline_, tag.closing);
                break;
            case Tag::Break:
                parsed_.runs.push_back(MarkupRun{{}, CurrentStyle(), -1, true});
                break;
            case Tag::Link:
                if (tag.closing) {
                    inLink_ = false;
                } else if (!inLink_) {
                    // A <link> inside a link is ignored, so the first </link> ends the link. The
                    // text slot is added at once, so even an empty link uses up a number.
                    inLink_ = true;
                    parsed_.linkTexts.emplace_back();
                }
                break;
        }
    }

    ParsedMarkup Take() { return std::move(parsed_); }

private:
    // Stops at zero; otherwise a stray "</b>" would cancel the next "<b>".
    static void Count(int& depth, bool closing) { depth = closing ? std::max(0, depth - 1) : depth + 1; }

    TextStyle CurrentStyle() const { return TextStyle{bold_ > 0, italic_ > 0, underline_ > 0}; }

    void AddToLink(std::u16string_view text) {
        if (inLink_)
            parsed_.linkTexts.back() += text;
    }

    ParsedMarkup parsed_;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    bool inLink_ = false;
};

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Places words and spaces on lines. A word may continue across runs ("<b>bo</b>ld"), so its pieces are collected
// and placed together.
class LineFiller {
public:
    // A width below 1 is raised to 1. Only a reference to the measuring function is kept, so it
    // must outlive the filler.
    LineFiller(int maxWidth, const TextWidthFunction& measure) : maxWidth_(std::max(1, maxWidth)), measure_(measure) {}

    void AddWordPiece(std::u16string_view text, const TextStyle& style, int link) {
        wordPieces_.push_back(PlacedFragment{0, 0, measure_(text, style), std::u16string(text), style, link});
    }

    void AddSpace(const TextStyle& style, int link) {
        // A space ends the word before it, which has to be placed first to keep the order.
        FlushWord();
        pendingSpaces_.push_back(PlacedFragment{0, 0, measure_(u" ", style), u" ", style, link});
    }

    void Break() {
        // Spaces before an explicit break are placed, unlike those where a line wraps.
        FlushWord();
        FlushSpaces();
        NewLine();
    }

    MarkupLayout Finish() {
        FlushWord();
        FlushSpaces();
        // A trailing break counts its empty line: "a<br>" has 2 lines, while no content at all has
        // 0.
        layout_.lineCount = (line_ > 0 || lineUsed_) ? line_ + 1 : 0;
        return std::move(layout_);
    }

private:
    void NewLine() {
        ++line_;
        x_ = 0;
        lineUsed_ = false;
    }

    int SpacesWidth() const {
        int width = 0;
        for (const PlacedFragment& space : pendingSpaces_)
            width += space.width;
        return width;
    }

    void FlushSpaces() {
        for (PlacedFragment& space : pendingSpaces_)
            Place(std::move(space));
        pendingSpaces_.clear();
    }

    void Place(PlacedFragment fragment) {
        fragment.x = x_;
        fragment.line = line_;
        x_ += fragment.width;
        lineUsed_ = true;
        layout_.fragments.push_back(std::move(fragment));
    }

    void FlushWord() {
        if (wordPieces_.empty())
            return;
        int wordWidth = 0;
        for (const PlacedFragment& piece : wordPieces_)
            wordWidth += piece.width;
        // Wraps only if the line already has width, so an overlong first word leaves no blank line
        // above it. With maxWidth 50, x 30, a space of 5 and a word of 20, 55 is too wide: the
        // space is dropped and the word starts the next line.
        if (x_ > 0 && x_ + SpacesWidth() + wordWidth > maxWidth_) {
            pendingSpaces_.clear();
            NewLine();
        }
        FlushSpaces();
        // Tested again after the spaces are placed, since even a fresh line may be too narrow for
        // the word.
        if (wordWidth <= maxWidth_ - x_) {
            for (PlacedFragment& piece : wordPieces_)
                Place(std::move(piece));
        } else {
            for (PlacedFragment& piece : wordPieces_)
                PlaceCut(piece);
        }
        wordPieces_.clear();
    }

    // A word wider than the line: as many characters as fit on each line.
    void PlaceCut(const PlacedFragment& piece) {
        PlacedFragment part{0, 0, 0, {}, piece.style, piece.link};
        for (const char16_t c : piece.text) {
            const int charWidth = measure_(std::u16string_view(&c, 1), piece.style);
            // The second condition puts at least one character on an empty line, even one wider
            // than the line. At width 25 and 10 per character, "abcde" becomes "ab", "cd" and "e".
            if (x_ + part.width + charWidth > maxWidth_ && (x_ > 0 || !part.text.empty())) {
                if (!part.text.empty())
                    Place(std::exchange(part, PlacedFragment{0, 0, 0, {}, piece.style, piece.link}));
                NewLine();
            }
            part.text += c;
            part.width += charWidth;
        }
        // The rest stays on the open line, so the next piece of the word follows directly.
        if (!part.text.empty())
            Place(std::move(part));
    }

    int maxWidth_;
    const TextWidthFunction& measure_;
    MarkupLayout layout_;
    std::vector<PlacedFragment> wordPieces_;
    // Spaces since the last word, held until the next word shows whether the line wraps.
    std::vector<PlacedFragment> pendingSpaces_;
    int line_ = 0;
    int x_ = 0;
    // Set even by fragments of zero width, which x_ would not reveal.
    bool lineUsed_ = false;
};

}  // namespace

ParsedMarkup ParseLinkMarkup(std::u16string_view markup) {
    MarkupBuilder builder;
    std::size_t textStart = 0;
    std::size_t position = 0;
    while ((position = markup.find(u'<', position)) != std::u16string_view::npos) {
        const std::optional<ParsedTag> tag = ReadTag(markup.substr(position));
        if (!tag) {
            // The "<" stays in the pending text because textStart does not move.
            ++position;
            continue;
        }
        // Text before the tag goes in first, as it takes the style in force before the tag.
        builder.AddText(markup.substr(textStart, position - textStart));
        builder.Apply(*tag);
        position += tag->length;
        textStart = position;
    }
    builder.AddText(markup.substr(textStart));
    return builder.Take();
}

MarkupLayout LayoutMarkup(const ParsedMarkup& markup, int maxWidth, const TextWidthFunction& measure) {
    LineFiller filler(maxWidth, measure);
    for (const MarkupRun& run : markup.runs) {
        if (run.lineBreak) {
            filler.Break();
            continue;
        }
        const std::u16string_view text = run.text;
        std::size_t wordStart = 0;
        // Runs one step past the end to hand over the last word. No space is added there, so the
        // word can continue in the next run.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && !IsSpace(text[i]))
                continue;
            if (i > wordStart)
                filler.AddWordPiece(text.substr(wordStart, i - wordStart), run.style, run.link);
            if (i < text.size())
                filler.AddSpace(run.style, run.link);
            wordStart = i + 1;
        }
    }
    return filler.Finish();
}

int LinkAt(const MarkupLayout& layout, int lineHeight, int x, int y) {
    if (lineHeight <= 0 || y < 0)
        return -1;
    const int line = y / lineHeight;
    for (const PlacedFragment& fragment : layout.fragments) {
        // The right edge is exclusive, so a point between two adjoining fragments belongs to the
        // right one. Spaces inside a link carry its number and match too.
        if (fragment.line == line && fragment.link >= 0 && x >= fragment.x && x < fragment.x + fragment.width)
            return fragment.link;
    }
    return -1;
}

}  // namespace quillon::ui
