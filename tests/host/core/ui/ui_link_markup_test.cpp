/*
 * Follows marked-up text through three stages: ParseLinkMarkup turns it into styled runs and a
 * list of link texts, LayoutMarkup wraps the runs into placed fragments for a given width, and
 * LinkAt maps a point back to a link number. Widths come from a callback, so with FixedWidth each
 * line break and coordinate can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/encoding/utf.h"
#include "core/ui/link_markup.h"

namespace quillon::ui {
namespace {

std::string Utf8(std::u16string_view text) {
    return encoding::Utf16ToUtf8(text);
}

// Every character is 10 pixels wide, 12 in bold.
int FixedWidth(std::u16string_view text, const TextStyle& style) {
    return static_cast<int>(text.size()) * (style.bold ? 12 : 10);
}

// Writes the fragments as one string with a bar for each step to the next line. Empty lines after
// the last fragment leave no trace, so callers must check lineCount as well.
std::string Lines(const MarkupLayout& layout) {
    std::string lines;
    int line = 0;
    for (const PlacedFragment& fragment : layout.fragments) {
        for (; line < fragment.line; ++line)
            lines += '|';
        lines += Utf8(fragment.text);
    }
    return lines;
}

TEST(LinkMarkup, TagsSetStylesAndNumberLinks) {
    const ParsedMarkup parsed =
        ParseLinkMarkup(u"a<b>b<I>c</i></B><u>d</u><br/>Voir <link>le <b>site</b></link> ou <LINK>support</link>");
    ASSERT_EQ(parsed.linkTexts.size(), 2u);
    EXPECT_EQ(Utf8(parsed.linkTexts[0]), "le site");
    EXPECT_EQ(Utf8(parsed.linkTexts[1]), "support");

    // A run ends where the style or link changes, so the link text "le site" spans two runs with
    // the same number. Links count from 0 and -1 means none. A break is a run of its own with
    // empty text. The three style flags follow the b, i and u tags.
    struct Expected {
        const char* text;
        TextStyle style;
        int link;
        bool lineBreak;
    } const expected[] = {
        {"a", {}, -1, false},
        {"b", {true, false, false}, -1, false},
        {"c", {true, true, false}, -1, false},
        {"d", {false, false, true}, -1, false},
        {"", {}, -1, true},
        {"Voir ", {}, -1, false},
        {"le ", {}, 0, false},
        {"site", {true, false, false}, 0, false},
        {" ou ", {}, -1, false},
        {"support", {}, 1, false},
    };
    ASSERT_EQ(parsed.runs.size(), std::size(expected));
    for (std::size_t i = 0; i < parsed.runs.size(); ++i) {
        const MarkupRun& run = parsed.runs[i];
        EXPECT_EQ(Utf8(run.text), expected[i].text) << "run " << i;
        EXPECT_EQ(run.style, expected[i].style) << "run " << i << " " << Utf8(run.text);
        EXPECT_EQ(run.link, expected[i].link) << "run " << i << " " << Utf8(run.text);
        EXPECT_EQ(run.lineBreak, expected[i].lineBreak) << "run " << i;
    }
}

TEST(LinkMarkup, UnknownTagsAndLoneBracketsStayAsText) {
    // An unknown tag is kept as text, but a closing b with nothing open disappears without
    // splitting the run.
    const ParsedMarkup parsed = ParseLinkMarkup(u"si a < b alors <p>x</b> é");
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_EQ(Utf8(parsed.runs[0].text), "si a < b alors <p>x é");
    EXPECT_TRUE(parsed.linkTexts.empty());
}

// Appends whole pieces until size is reached, so the result may overshoot by less than one piece.
// The piece must not be empty, or the loop would not end.
std::u16string Repeated(std::u16string_view piece, std::size_t size) {
    std::u16string out;
    while (out.size() < size)
        out += piece;
    return out;
}

// Each "<" looks for its ">" only as far as the longest tag reaches. At this size a search to the end of the text
// for every "<" would take minutes; one pass takes milliseconds.
TEST(LinkMarkup, LongTextsOfUnclosedBracketsParseInOnePass) {
    constexpr std::size_t kSize = 500'000;
    const struct {
        const char* label;
        std::u16string markup;
        std::u16string plainText;  // the first run's text
        std::size_t runCount;
    } cases[] = {
        {"only brackets", Repeated(u"<", kSize), Repeated(u"<", kSize), 1},
        {"bracket and a tag's name", Repeated(u"<b", kSize), Repeated(u"<b", kSize), 1},
        {"a tag far behind the brackets", Repeated(u"<", kSize) + u"<i>x", Repeated(u"<", kSize), 2},
        {"a far closing bracket ends no tag", u"<b" + Repeated(u"<", kSize) + u">",
         u"<b" + Repeated(u"<", kSize) + u">", 1},
    };
    for (const auto& c : cases) {
        const ParsedMarkup parsed = ParseLinkMarkup(c.markup);
        ASSERT_EQ(parsed.runs.size(), c.runCount) << c.label;
        // Comparing inside EXPECT_TRUE keeps a failure from printing both strings of half a
        // million characters.
        EXPECT_TRUE(parsed.runs[0].text == c.plainText) << c.label;
    }
}

// The case across styles depends on measuring bold text: at width 80 "aaa bb" takes 60 and the
// bold "cc" 24, so 84 does not fit and "bb" moves down along with "cc". At plain width the text
// would be exactly 80. A word wider than the line is cut by characters, three to a line at width
// 30.
TEST(LinkMarkup, WrapsBeforeTheWordThatDoesNotFit) {
    struct Case {
        const char* label;
        std::u16string markup;
        int width;
        const char* lines;
        int lineCount;
    } const cases[] = {
        {"fits on one line", u"un deux", 100, "un deux", 1},
        {"wraps and drops the space", u"un deux trois", 80, "un deux|trois", 2},
        {"breaks where told", u"un<br>deux", 100, "un|deux", 2},
        {"a carriage return stays before the break", u"un\r<br>deux", 100, "un |deux", 2},
        {"a word wider than the line is cut", u"abcdefgh", 30, "abc|def|gh", 3},
        {"a word across styles moves as a whole", u"aaa bb<b>cc</b>", 80, "aaa|bbcc", 2},
        {"empty text has no line", u"", 100, "", 0},
        {"a final break opens an empty line", u"un<br>", 100, "un", 2},
    };
    for (const Case& c : cases) {
        const MarkupLayout layout = LayoutMarkup(ParseLinkMarkup(c.markup), c.width, FixedWidth);
        EXPECT_EQ(Lines(layout), c.lines) << c.label;
        EXPECT_EQ(layout.lineCount, c.lineCount) << c.label;
        // The limit leaves room for one plain character, 10 pixels, past the width.
        for (const PlacedFragment& fragment : layout.fragments)
            EXPECT_LE(fragment.x + fragment.width, c.width + 10) << c.label << ": " << Utf8(fragment.text);
    }
}

TEST(LinkMarkup, LinkAtFindsTheLinkUnderThePoint) {
    const MarkupLayout layout =
        LayoutMarkup(ParseLinkMarkup(u"ab <link>cd ef</link><br><link>gh</link>"), 200, FixedWidth);
    EXPECT_EQ(LinkAt(layout, 13, 5, 5), -1);
    EXPECT_EQ(LinkAt(layout, 13, 35, 5), 0);
    EXPECT_EQ(LinkAt(layout, 13, 55, 12), 0) << "the space inside a link belongs to it";
    EXPECT_EQ(LinkAt(layout, 13, 85, 5), -1);
    EXPECT_EQ(LinkAt(layout, 13, 5, 14), 1);
    EXPECT_EQ(LinkAt(layout, 13, 5, 30), -1);
}

}  // namespace
}  // namespace quillon::ui
