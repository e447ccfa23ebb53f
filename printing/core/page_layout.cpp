/*
 * Turns source lines into pages of positioned text runs. LayoutPages supplies an empty line list
 * when there is none and runs a Paginator, which expands tabs, derives a grid of columns and rows
 * from the page, the margins and one measured character, cuts the lines into rows and fills the
 * pages with header and rows. All rows are cut before the first header is built, because the
 * header macros receive the page count. Body text stays in CP1252, one byte per column, until
 * AddRow converts it to UTF-16.
 */
#include "printing/core/page_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "core/encoding/utf.h"

namespace quillon::printing {
namespace {

using syntax::Token;
using syntax::TokenKind;
using syntax::TokenStyle;

constexpr double kMillimetresPerInch = 25.4;
constexpr syntax::Rgb kBlack{0, 0, 0};

// Rounds to the nearest unit: 10 mm at 300 units per inch is 118.11, so 118.
int MillimetresToUnits(double millimetres, int unitsPerInch) {
    return static_cast<int>(std::lround(millimetres * unitsPerInch / kMillimetresPerInch));
}

// Zero has one digit, so an empty document still gets a valid width.
int DigitCount(std::size_t number) {
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

// One printed row: a whole line, or the part of a long line that fits.
struct Row {
    // Zero-based index into the lines; columns count expanded characters and endColumn is one past
    // the last.
    std::size_t line = 0;
    std::size_t firstColumn = 0;
    std::size_t endColumn = 0;
};

struct BodyFrame {
    int left = 0;
    int textLeft = 0;
    int top = 0;
    int charWidth = 1;
    int lineHeight = 1;
    int numberColumns = 0;  // the line number's digits, then one blank
    std::size_t columns = 1;
    std::size_t rowsPerPage = 1;
};

struct HeaderFrame {
    int left = 0;
    int right = 0;
    int top = 0;
};

// Keeps references to its arguments, which must outlive it, and lays out once: expanded_ is filled
// by Layout and not cleared.
class Paginator {
public:
    Paginator(const PrintSource& source, const PrintOptions& options, const TextMeasure& measure)
        : source_(source), options_(options), measure_(measure) {}

    std::vector<Page> Layout(const PrintHeader& header, const HeaderContext& context, const PageGeometry& page) {
        const std::size_t lineCount = source_.lines->size();
        expanded_.reserve(lineCount);
        for (std::size_t i = 0; i < lineCount; ++i)
            expanded_.push_back(ExpandTabs((*source_.lines)[i], TokensOf(i), options_.tabWidth));

        const BodyFrame body = MakeBodyFrame(page, lineCount);
        const std::vector<Row> rows = MakeRows(body.columns);
        // Rounds up: 101 rows at 50 per page make 3 pages. Without rows there is still one page,
        // which carries the header.
        const std::size_t pageCount = std::max<std::size_t>(1, (rows.size() + body.rowsPerPage - 1) / body.rowsPerPage);
        const HeaderFrame headerFrame{body.left + MillimetresToUnits(Margins::kHeaderIndent, page.unitsPerInchX),
                                      page.width - MillimetresToUnits(Margins::kRight, page.unitsPerInchX) -
                                          MillimetresToUnits(Margins::kHeaderIndent, page.unitsPerInchX),
                                      MillimetresToUnits(Margins::kHeader, page.unitsPerInchY)};

        std::vector<Page> pages(pageCount);
        for (std::size_t p = 0; p < pageCount; ++p) {
            const MacroValues values{static_cast<int>(p + 1), static_cast<int>(pageCount), context.title, context.date,
                                     context.time};
            AddHeader(header, values, headerFrame, pages[p]);
            const std::size_t first = p * body.rowsPerPage;
            const std::size_t end = std::min(rows.size(), first + body.rowsPerPage);
            for (std::size_t r = first; r < end; ++r)
                AddRow(rows[r], body, body.top + static_cast<int>(r - first) * body.lineHeight, pages[p]);
        }
        return pages;
    }

private:
    const std::vector<Token>& TokensOf(std::size_t line) const {
        // Static, so that the returned reference stays valid. Lines beyond the end of the token
        // list count as having no tokens.
        static const std::vector<Token> kNone;
        if (source_.tokens == nullptr || line >= source_.tokens->size())
            return kNone;
        return (*source_.tokens)[line];
    }

    BodyFrame MakeBodyFrame(const PageGeometry& page, std::size_t lineCount) const {
        // The width of W stands for every column, so the grid fits a fixed-pitch body font.
        const Size cell = measure_.Measure(options_.bodyFont, u"W");
        BodyFrame frame;
        // The lower bounds of 1 here and below prevent a division by zero and keep at least one
        // column and one row on a tiny page; MakeRows needs a non-zero column count to advance.
        frame.charWidth = std::max(1, cell.width);
        frame.lineHeight = std::max(1, cell.height);
        frame.left = MillimetresToUnits(Margins::kLeft, page.unitsPerInchX);
        frame.top = MillimetresToUnits(Margins::kTop, page.unitsPerInchY);
        // Sized for the highest line number, so the text starts at the same place on each page:
        // 120 lines take 3 digits and a blank, 4 columns.
        frame.numberColumns = options_.lineNumbers ? DigitCount(lineCount) + 1 : 0;
        frame.textLeft = frame.left + frame.numberColumns * frame.charWidth;
        const int right = page.width - MillimetresToUnits(Margins::kRight, page.unitsPerInchX);
        const int bottom = page.height - MillimetresToUnits(Margins::kBottom, page.unitsPerInchY);
        frame.columns = static_cast<std::size_t>(std::max(1, (right - frame.textLeft) / frame.charWidth));
        frame.rowsPerPage = static_cast<std::size_t>(std::max(1, (bottom - frame.top) / frame.lineHeight));
        return frame;
    }

    std::vector<Row> MakeRows(std::size_t columns) const {
        std::vector<Row> rows;
        for (std::size_t line = 0; line < expanded_.size(); ++line) {
            const std::size_t length = expanded_[line].text.size();
            // An empty line takes this branch too and keeps its row. Without wrapping, what lies
            // beyond the last column is not printed.
            if (!options_.wrap || length <= columns) {
                rows.push_back({line, 0, std::min(length, columns)});
                continue;
            }
            // A line of 200 characters at 80 columns gives 0-80, 80-160 and 160-200; the cuts
            // ignore word boundaries.
            for (std::size_t start = 0; start < length; start += columns)
                rows.push_back({line, start, std::min(length, start + columns)});
        }
        return rows;
    }

    TokenStyle StyleFor(TokenKind kind) const {
        TokenStyle style;
        if (options_.keepSyntax && source_.styles != nullptr)
            style = syntax::StyleOf(*source_.styles, kind);
        // Applied after the style, so printing without colours keeps bold and italic.
        if (!options_.useColors)
            style.foreground = kBlack;
        return style;
    }

    void AddRow(const Row& row, const BodyFrame& body, int y, Page& page) const {
        // Only the first row of a wrapped line is numbered; its continuations leave the number
        // columns blank.
        if (row.firstColumn == 0 && body.numberColumns > 0) {
            const std::string number = std::to_string(row.line + 1);
            // Right-aligned before the blank: with 4 number columns, "7" starts 2 columns in and
            // "120" at the left edge.
            const int x = body.left + (body.numberColumns - 1 - static_cast<int>(number.size())) * body.charWidth;
            page.runs.push_back({x, y, encoding::Utf8ToUtf16(number), options_.bodyFont, kBlack});
        }
        const ExpandedLine& line = expanded_[row.line];
        std::vector<Token> pieces = line.tokens;
        // A line without tokens prints whole as plain text. Once it has tokens, only the
        // characters they cover are printed.
        if (pieces.empty() && !line.text.empty())
            pieces.push_back({0, static_cast<std::uint32_t>(line.text.size()), TokenKind::Text});
        TextRun* previous = nullptr;
        std::size_t previousEnd = 0;
        for (const Token& token : pieces) {
            // Cuts the token to this row: one covering columns 70-90 gives 70-80 to the first row
            // of 80 and 80-90 to the next.
            const std::size_t start = std::max<std::size_t>(token.start, row.firstColumn);
            const std::size_t end = std::min<std::size_t>(token.start + token.length, row.endColumn);
            if (start >= end)
                continue;
            const TokenStyle style = StyleFor(token.kind);
            FontSpec font = options_.bodyFont;
            // Weight and slant come from the style and replace those of the body font.
            font.bold = style.bold;
            font.italic = style.italic;
            const std::u16string text = encoding::Cp1252ToUtf16(std::string_view(line.text).substr(start, end - start));
            // Extends the previous run when the piece follows on directly and looks the same,
            // which keeps the number of runs low. A gap between tokens starts a new run at its own
            // column.
            if (previous != nullptr && previousEnd == start && previous->font == font &&
                previous->color == style.foreground) {
                previous->text += text;
            } else {
                const int x = body.textLeft + static_cast<int>(start - row.firstColumn) * body.charWidth;
                page.runs.push_back({x, y, text, font, style.foreground});
                // Taken again after each push_back, which may move the runs and invalidate the old
                // pointer.
                previous = &page.runs.back();
            }
            previousEnd = end;
        }
    }

    void AddHeader(const PrintHeader& header, const MacroValues& values, const HeaderFrame& frame, Page& page) const {
        struct Placed {
            const HeaderText* source;
            std::u16string text;
            Size size;
        };
        // Grouped by line number first, since a line's height is known only when all its texts are
        // measured.
        std::map<int, std::vector<Placed>> lines;
        int lastLine = 0;
        for (const HeaderText& item : header.Texts()) {
            std::u16string text = encoding::Utf8ToUtf16(ExpandMacros(item.text, values));
            const Size size = measure_.Measure(item.font, text);
            lines[item.line].push_back({&item, std::move(text), size});
            lastLine = std::max(lastLine, item.line);
        }
        int top = frame.top;
        for (int line = 1; line <= lastLine; ++line) {
            const auto found = lines.find(line);
            if (found == lines.end()) {
                // A line without texts still takes the height of one line in the default header
                // font, so gaps in the numbering show as blank lines.
                top += measure_.Measure(kHeaderFont, u"W").height;
                continue;
            }
            int height = 0;
            for (const Placed& placed : found->second)
                height = std::max(height, placed.size.height);
            // Texts of one line share its bottom, so that small print sits on the same base as the rest.
            for (Placed& placed : found->second) {
                int x = frame.left;
                if (placed.source->alignment == Alignment::Right)
                    x = frame.right - placed.size.width;
                else if (placed.source->alignment == Alignment::Center)
                    x = (frame.left + frame.right - placed.size.width) / 2;
                // With top 100 and heights 40 and 25, the texts start at 100 and 115 and both end
                // at 140, where the next line begins.
                page.runs.push_back(
                    {x, top + height - placed.size.height, std::move(placed.text), placed.source->font, kBlack});
            }
            top += height;
        }
    }

    const PrintSource& source_;
    const PrintOptions& options_;
    const TextMeasure& measure_;
    std::vector<ExpandedLine> expanded_;
};

}  // namespace

// Works in two passes: the first builds the text and records where each byte lands, the second
// moves the tokens through that table. With a width of 4, "a\tb" becomes "a", three blanks and
// "b", the table is 0, 1, 4, 5, and a token on the tab grows from length 1 to 3.
ExpandedLine ExpandTabs(std::string_view line, const std::vector<Token>& tokens, int tabWidth) {
    const std::size_t width = static_cast<std::size_t>(std::max(1, tabWidth));
    ExpandedLine expanded;
    // Where each byte of the line, and the line's end, lands.
    std::vector<std::uint32_t> column(line.size() + 1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        column[i] = static_cast<std::uint32_t>(expanded.text.size());
        // Fills up to the next multiple of the width; a tab already on a multiple adds a full
        // width.
        if (line[i] == '\t')
            expanded.text.append(width - expanded.text.size() % width, ' ');
        else
            expanded.text += line[i];
    }
    column[line.size()] = static_cast<std::uint32_t>(expanded.text.size());
    expanded.tokens.reserve(tokens.size());
    for (const Token& token : tokens) {
        // Tokens reaching past the line are cut at its end, which keeps the table lookups in
        // range. The sum below is made in size_t so that it cannot wrap at 32 bits.
        const std::size_t start = std::min<std::size_t>(token.start, line.size());
        const std::size_t end = std::min<std::size_t>(std::size_t{token.start} + token.length, line.size());
        expanded.tokens.push_back({column[start], column[end] - column[start], token.kind});
    }
    return expanded;
}

std::vector<Page> LayoutPages(const PrintSource& source,
                              const PrintHeader& header,
                              const HeaderContext& context,
                              const PrintOptions& options,
                              const PageGeometry& page,
                              const TextMeasure& measure) {
    // Static because the copy below only points to it; the caller's source is left unchanged.
    static const std::vector<std::string> kEmpty;
    PrintSource checked = source;
    if (checked.lines == nullptr)
        checked.lines = &kEmpty;
    return Paginator(checked, options, measure).Layout(header, context, page);
}

}  // namespace quillon::printing
