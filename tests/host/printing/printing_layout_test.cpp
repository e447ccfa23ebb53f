/*
 * Lays out small batch documents on an A4 page and checks where the text lands, with a fake font
 * measure that makes every position a round number. Lex turns lines into tokens, Layout passes
 * both to LayoutPages, and BodyRows or HeaderRuns read the resulting runs back. The border between
 * the two is kTop: runs above it belong to the header, the others to the body. Because the body is
 * compared as rows on a character grid, the tests don't depend on how a line is divided into runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/encoding/utf.h"
#include "core/syntax/batch_lexer.h"
#include "printing/core/page_layout.h"

namespace quillon::printing {
namespace {

// 10 units a millimetre; a 10-point cell is 30 by 40, so the body of a page holds 61 rows of 56 columns, or 52
// beside the numbers of a document of 100 lines or more.
constexpr PageGeometry kA4{2100, 2970, 254, 254};
constexpr int kLeft = 250;
constexpr int kTop = 250;
constexpr int kCharWidth = 30;
constexpr int kLineHeight = 40;
// Right edge of the header texts, 1930: 150 units of margin, then an inset of 20 that the
// left-hand title has too.
constexpr int kHeaderRight = 2100 - 150 - 20;

class CellMeasure : public TextMeasure {
public:
    // Makes the width proportional to the number of UTF-16 units: a 10-point character is 30 by
    // 40, a 6-point one 18 by 24. The expected positions in the tests rest on these two cells.
    Size Measure(const FontSpec& font, std::u16string_view text) const override {
        return {static_cast<int>(text.size()) * font.points * 3, font.points * 4};
    }
};

struct Lexed {
    std::vector<std::string> lines;
    std::vector<std::vector<syntax::Token>> tokens;
};

// Lexes from top to bottom, handing the state left by one line to the next, so the order of the
// lines matters. Entry i of the tokens belongs to entry i of the lines.
Lexed Lex(std::vector<std::string> lines) {
    Lexed lexed{std::move(lines), {}};
    syntax::LineState state;
    for (const std::string& line : lexed.lines) {
        std::vector<syntax::Token> tokens;
        state = syntax::LexBatchLine(line, state, tokens);
        lexed.tokens.push_back(std::move(tokens));
    }
    return lexed;
}

// The source holds pointers into the document, which must therefore outlive the call. Only the
// title, date and time are given here; page number and count come from the layout itself.
std::vector<Page> Layout(const Lexed& document, const PrintOptions& options, const PrintHeader& header = {}) {
    const PrintSource source{&document.lines, &document.tokens, &syntax::DefaultBatchStyles()};
    return LayoutPages(source, header, {"C:\\t.bat", "16/12/2026", "21:05"}, options, kA4, CellMeasure());
}

// The body of a page as rows of text, rebuilt from the runs' places on the character grid.
std::vector<std::string> BodyRows(const Page& page) {
    // Ordered by row index, so runs may come in any order and the rows still read from top to
    // bottom.
    std::map<int, std::string> rows;
    for (const TextRun& run : page.runs) {
        if (run.y < kTop)
            continue;
        // Checked before the divisions below, which would round a misplaced run onto the grid and
        // hide the error. EXPECT is used because ASSERT can't return from a function that has a
        // result.
        EXPECT_EQ((run.x - kLeft) % kCharWidth, 0);
        EXPECT_EQ((run.y - kTop) % kLineHeight, 0);
        std::string& row = rows[(run.y - kTop) / kLineHeight];
        const auto column = static_cast<std::size_t>((run.x - kLeft) / kCharWidth);
        // Columns count characters while the string counts UTF-8 bytes, so a row can hold a
        // character such as "é" (two bytes) only at its end; a later run would be written one byte
        // too early.
        const std::string text = encoding::Utf16ToUtf8(run.text);
        if (row.size() < column + text.size())
            row.resize(column + text.size(), ' ');
        row.replace(column, text.size(), text);
    }
    std::vector<std::string> result;
    for (const auto& [index, row] : rows) {
        // A row without runs leaves a hole in the map: indexes 0, 1, 3 fail at 3, where the result
        // holds two rows.
        EXPECT_EQ(index, static_cast<int>(result.size())) << "rows follow one another";
        result.push_back(row);
    }
    return result;
}

std::vector<TextRun> HeaderRuns(const Page& page) {
    std::vector<TextRun> runs;
    std::copy_if(page.runs.begin(), page.runs.end(), std::back_inserter(runs),
                 [](const TextRun& run) { return run.y < kTop; });
    return runs;
}

// 130 lines; every even-numbered one is 110 characters long: two rows of 56, or three of 52.
Lexed LongDocument() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 130; ++i) {
        std::string line = "echo ligne " + std::to_string(i);
        // Neighbouring long lines get different letters, so rows that are swapped or repeated show
        // up in the comparison.
        if (i % 2 == 0)
            line.resize(110, i % 4 == 0 ? 'x' : 'y');
        lines.push_back(line);
    }
    return Lex(lines);
}

TEST(PageLayout, PaginatesWithAndWithoutWrappingAndLineNumbers) {
    struct Case {
        const char* label;
        bool wrap;
        bool lineNumbers;
        std::size_t pages;
        std::size_t rowsOnLastPage;
        std::size_t columns;
    };
    // With 61 rows a page, 130 cut lines fill two pages (122) and leave 8. Wrapped at 56 columns,
    // 65 short lines and 65 long ones of two rows make 195, or three pages and 12 rows. At 52
    // columns the long ones need three rows: 260, or four pages and 16 rows.
    const Case cases[] = {
        {"cut", false, false, 3, 130 - 122, 56},
        {"cut, numbered", false, true, 3, 130 - 122, 52},
        {"wrapped", true, false, 4, 195 - 183, 56},
        {"wrapped, numbered", true, true, 5, 260 - 244, 52},
    };
    const Lexed document = LongDocument();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PrintOptions options;
        options.wrap = c.wrap;
        options.lineNumbers = c.lineNumbers;
        const std::vector<Page> pages = Layout(document, options);
        ASSERT_EQ(pages.size(), c.pages);

        std::vector<std::string> rows;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<std::string> pageRows = BodyRows(pages[p]);
            EXPECT_EQ(pageRows.size(), p + 1 == pages.size() ? c.rowsOnLastPage : 61u) << "page " << p + 1;
            rows.insert(rows.end(), pageRows.begin(), pageRows.end());
        }

        // Every line comes back whole (wrapped) or cut at the margin, numbered on its first row only.
        const std::size_t gutter = c.lineNumbers ? 4 : 0;
        // Runs on across all lines and is moved by the inner loop, so the final comparison with
        // rows.size() also catches surplus rows.
        std::size_t row = 0;
        for (std::size_t line = 0; line < document.lines.size(); ++line) {
            const std::string& text = document.lines[line];
            std::string printed;
            // The test on start == 0 gives even an empty line one row, and without wrapping it
            // ends the loop after that row. A 110-character line at 52 columns starts rows at 0,
            // 52 and 104.
            for (std::size_t start = 0; start == 0 || (c.wrap && start < text.size()); start += c.columns, ++row) {
                ASSERT_LT(row, rows.size());
                const std::string number = rows[row].substr(0, gutter);
                if (c.lineNumbers) {
                    std::string expected = start == 0 ? std::to_string(line + 1) : "";
                    expected.insert(0, 3 - expected.size(), ' ');
                    EXPECT_EQ(number.substr(0, 3), expected) << "row " << row;
                }
                // substr throws when its start lies past the end, hence the minimum for a row
                // shorter than the gutter.
                printed += rows[row].substr(std::min(gutter, rows[row].size()));
            }
            EXPECT_EQ(printed, c.wrap ? text : text.substr(0, c.columns)) << "line " << line + 1;
        }
        EXPECT_EQ(row, rows.size());
    }
}

// The header still needs a page to stand on, so no lines gives one page rather than none.
TEST(PageLayout, AnEmptyDocumentPrintsOnePage) {
    const Lexed empty = Lex({});
    const std::vector<Page> pages = Layout(empty, {}, DefaultHeader("https://example.org"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(HeaderRuns(pages[0]).size(), 3u);
    EXPECT_TRUE(BodyRows(pages[0]).empty());
}

TEST(PageLayout, ExpandsTabsToEightColumnsAndKeepsTokensOnTheirText) {
    const Lexed document = Lex({"\tset a=%1\t>>x.txt"});
    PrintOptions options;
    options.lineNumbers = false;
    const std::vector<Page> pages = Layout(document, options);
    ASSERT_EQ(pages.size(), 1u);
    // The first tab fills columns 0 to 7. "%1" ends at column 16, already a tab stop, so the
    // second tab moves on by a full 8 columns.
    EXPECT_EQ(BodyRows(pages[0]), (std::vector<std::string>{"        set a=%1        >>x.txt"}));
    const auto variable =
        std::find_if(pages[0].runs.begin(), pages[0].runs.end(), [](const TextRun& run) { return run.text == u"%1"; });
    ASSERT_NE(variable, pages[0].runs.end());
    // Eight columns of tab and the six characters of "set a=" put the variable at column 14. Its
    // colour shows that the token was moved along with the text.
    EXPECT_EQ(variable->x, kLeft + 14 * kCharWidth);
    EXPECT_EQ(variable->color, syntax::StyleOf(syntax::DefaultBatchStyles(), syntax::TokenKind::Variable).foreground);
}

TEST(PageLayout, SyntaxStylesAndColoursFollowTheOptions) {
    const Lexed document = Lex({"if %1==a echo \xE9"});  // CP1252, as documents are
    const syntax::TokenStyleTable& styles = syntax::DefaultBatchStyles();
    const auto& keyword = syntax::StyleOf(styles, syntax::TokenKind::Keyword);
    const auto& variable = syntax::StyleOf(styles, syntax::TokenKind::Variable);
    struct Case {
        const char* label;
        bool keepSyntax;
        bool useColors;
        bool keywordBold;
        syntax::Rgb variableColor;
    };
    // Expected styles are read from the style table, so a change of palette doesn't break the
    // test. In the plain case useColors is on and still has no effect, as there are no token
    // styles left to colour.
    const Case cases[] = {
        {"syntax in colour", true, true, keyword.bold, variable.foreground},
        {"syntax in black", true, false, keyword.bold, {}},
        {"plain", false, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PrintOptions options;
        options.keepSyntax = c.keepSyntax;
        options.useColors = c.useColors;
        options.lineNumbers = false;
        const std::vector<Page> pages = Layout(document, options);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(BodyRows(pages[0]), (std::vector<std::string>{"if %1==a echo é"}));
        for (const TextRun& run : pages[0].runs) {
            if (run.text.starts_with(u"if")) {
                EXPECT_EQ(run.font.bold, c.keywordBold);
            }
            if (run.text.starts_with(u"%1")) {
                EXPECT_EQ(run.color, c.variableColor);
            }
        }
        if (!c.keepSyntax) {
            EXPECT_EQ(pages[0].runs.size(), 1u) << "one style, one run";
        }
    }
}

TEST(PageLayout, HeaderExpandsPerPageAndPlacesItsTexts) {
    // 61 lines fill the first page and 9 go to the second, so the page number has to change while
    // the count stays 2.
    std::vector<std::string> lines(70, "echo");
    const Lexed document = Lex(lines);
    PrintOptions options;
    options.wrap = false;
    const std::vector<Page> pages = Layout(document, options, DefaultHeader("https://example.org"));
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::vector<TextRun> header = HeaderRuns(pages[p]);
        ASSERT_EQ(header.size(), 3u);
        const std::u16string page = u"Page: " + encoding::Utf8ToUtf16(std::to_string(p + 1)) + u" sur 2";
        EXPECT_EQ(header[0].text, page);
        // "Page: 1 sur 2" has 13 characters, 390 units wide, so it starts at 1540 to end at 1930.
        EXPECT_EQ(header[0].x + static_cast<int>(page.size()) * 30, kHeaderRight) << "right-aligned";
        EXPECT_EQ(header[0].y, 150);
        EXPECT_EQ(header[1].text, u"C:\\t.bat");
        EXPECT_EQ(header[1].x, kLeft + 20);
        EXPECT_EQ(header[1].y, 190);
        const std::u16string stamp = u"Imprimé le 16/12/2026 à 21:05 par Quillon - https://example.org";
        EXPECT_EQ(header[2].text, stamp);
        EXPECT_EQ(header[2].font.points, 6);
        EXPECT_EQ(header[2].x + static_cast<int>(stamp.size()) * 18, kHeaderRight);
        // The small text shares its line with the 10-point title. It is 24 units high in a line of
        // 40, so it starts at 206 instead of 190 for both to end at 230.
        EXPECT_EQ(header[2].y + 24, 190 + 40) << "on the line's bottom";
    }
}

TEST(PageLayout, HeaderOffThenOnAgainPrintsTheSameTexts) {
    const Lexed document = Lex({"echo a"});
    PrintHeader header = DefaultHeader("https://example.org");
    std::string saved;
    // Captures the header by reference: each call lays out the header as it is at that moment.
    const auto headerOf = [&] { return HeaderRuns(Layout(document, {}, header).at(0)); };
    ApplyHeaderOption(true, header, saved);
    const std::vector<TextRun> first = headerOf();
    ASSERT_EQ(first.size(), 3u);

    ApplyHeaderOption(false, header, saved);
    EXPECT_TRUE(headerOf().empty());
    // The second switch-off finds an empty header and must not store it over the saved texts, or
    // switching on again would bring back nothing.
    ApplyHeaderOption(false, header, saved);  // applied again, as at a later start with the option still off
    EXPECT_TRUE(headerOf().empty());

    ApplyHeaderOption(true, header, saved);
    EXPECT_EQ(headerOf(), first);
    ApplyHeaderOption(true, header, saved);
    EXPECT_EQ(header.Texts().size(), 3u) << "on twice adds nothing";
}

}  // namespace
}  // namespace quillon::printing
