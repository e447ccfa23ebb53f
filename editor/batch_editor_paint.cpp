#include <algorithm>
#include <string>

#include "core/editing/line_lexing.h"
#include "core/editing/text_columns.h"
#include "core/encoding/codepages.h"
#include "core/syntax/batch_lexer.h"
#include "core/syntax/token_styles.h"
#include "editor/batch_editor.h"
#include "uikit/gdi_scope.h"

namespace quillon::editor {

using document::TextPosition;

namespace {

constexpr COLORREF kGutterBackground = RGB(228, 228, 228);
constexpr COLORREF kGutterText = RGB(110, 110, 110);
constexpr COLORREF kBreakpointColor = RGB(200, 0, 0);
constexpr COLORREF kBookmarkColor = RGB(0, 90, 170);
constexpr COLORREF kBookmarkText = RGB(255, 255, 255);
constexpr int kMarkSize = 10;
constexpr int kMarkLeft = 2;
constexpr int kNumberRightPadding = 4;
// Bytes lexed past the last byte a long line shows, so that a token cut by the window's edge gets the kind it has
// in the whole line; the interpreter reads no command line longer than this.
constexpr std::size_t kLexLookahead = 8192;

void Fill(HDC dc, const RECT& area, COLORREF color) {
    ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// The back buffer standing for `area` of the client; what was drawn on it reaches the target when this goes.
// Without a back buffer (out of GDI resources) it draws on the target itself.
class OffscreenSurface {
public:
    OffscreenSurface(HDC target, const RECT& area, BackBuffer& buffer)
        : target_(target), area_(area), dc_(buffer.Prepare(area.right - area.left, area.bottom - area.top)) {
        if (dc_ != nullptr)
            ::SetViewportOrgEx(dc_, -area.left, -area.top, nullptr);
    }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;
    ~OffscreenSurface() {
        if (dc_ == nullptr)
            return;
        ::SetViewportOrgEx(dc_, 0, 0, nullptr);
        ::BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top, dc_, 0, 0,
                 SRCCOPY);
    }
    HDC get() const { return dc_ != nullptr ? dc_ : target_; }

private:
    HDC target_;
    RECT area_;
    HDC dc_;
};

}  // namespace

void BatchEditor::PaintTo(HDC target, const RECT& area) {
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    OffscreenSurface surface(target, area, backBuffer_);
    const HDC dc = surface.get();
    ::SetBkMode(dc, TRANSPARENT);
    const int firstRow = std::max<int>(area.top, 0) / lineHeight_;
    const int lastRow = (area.bottom - 1) / lineHeight_;
    const int top = firstRow * lineHeight_;
    const int bottom = (lastRow + 1) * lineHeight_;
    // Layer by layer (backgrounds, then all the text, then the gutter), so that each font is selected once a paint.
    Fill(dc, {gutterWidth_, top, std::max<int>(clientWidth_, area.right), bottom}, ::GetSysColor(COLOR_WINDOW));
    Fill(dc, {0, top, gutterWidth_, bottom}, kGutterBackground);
    const std::size_t lineCount = document_.LineCount();
    if (topLine_ >= lineCount)
        return;
    const int lastLineRow =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(lastRow), lineCount - topLine_ - 1));
    textRuns_.Begin(charWidth_);
    for (int row = firstRow; row <= lastLineRow; ++row)
        PaintLine(dc, topLine_ + static_cast<std::size_t>(row), row * lineHeight_, area);
    textRuns_.Draw(dc);
    PaintGutter(dc, firstRow, lastLineRow);
}

void BatchEditor::PaintLine(HDC dc, std::size_t line, int y, const RECT& area) {
    LineColors special;
    if (events_.specialLineColors)
        special = events_.specialLineColors(static_cast<int>(line) + 1);
    if (special.background)
        Fill(dc, {gutterWidth_, y, std::max<int>(clientWidth_, area.right), y + lineHeight_}, *special.background);
    const std::optional<CellRange> selected = PaintSelectionBand(dc, line, y);
    GatherLineText(line, y, special.foreground, selected);
}

std::size_t BatchEditor::ShownBytes(std::string_view line) const {
    const std::size_t endCell = leftColumn_ + VisibleColumns() + 1;
    std::size_t cell = 0;
    std::size_t byte = 0;
    for (; byte < line.size() && cell < endCell; ++byte)
        cell = line[byte] == '\t' ? (cell / editing::kTabWidth + 1) * editing::kTabWidth : cell + 1;
    return byte;
}

void BatchEditor::LexShownPart(std::size_t line, std::string_view text, std::size_t shownBytes) {
    // The state the line hands on is known once the whole line has been lexed; the first paint that finds it
    // unknown does that once, as for any line.
    const bool handsOnUnknownState = line + 1 == document_.LexerStatesValidBefore() && line + 1 < document_.LineCount();
    if (text.size() - shownBytes <= kLexLookahead || handsOnUnknownState) {
        editing::LexDocumentLine(document_, line, tokens_);
        return;
    }
    // A very long line (a binary file, an encoded payload): lexing all of it on every paint would freeze the
    // window.
    syntax::LexBatchLine(text.substr(0, shownBytes + kLexLookahead),
                         syntax::LineState::Unpack(document_.LineLexerState(line)), tokens_);
}

void BatchEditor::LayOutCells(std::string_view line) {
    cells_.clear();
    for (const char byte : line) {
        if (byte == '\t') {
            cells_.append(editing::kTabWidth - cells_.size() % editing::kTabWidth, L' ');
        } else {
            cells_.push_back(static_cast<wchar_t>(encoding::Cp1252ToUnicode(static_cast<unsigned char>(byte))));
        }
    }
}

void BatchEditor::AddCells(HFONT font, COLORREF color, std::size_t begin, std::size_t end, int y) {
    end = std::min({end, cells_.size(), leftColumn_ + VisibleColumns() + 1});
    begin = std::max(begin, leftColumn_);
    if (begin >= end)
        return;
    const int x = TextLeft() + static_cast<int>(begin - leftColumn_) * charWidth_;
    textRuns_.Add(font, color, x, y, std::wstring_view(cells_).substr(begin, end - begin));
}

void BatchEditor::GatherLineText(std::size_t line,
                                 int y,
                                 std::optional<COLORREF> foreground,
                                 std::optional<CellRange> selected) {
    const std::string_view text = LineView(line);
    const std::size_t shownBytes = ShownBytes(text);
    LexShownPart(line, text, shownBytes);
    LayOutCells(text.substr(0, shownBytes));
    const syntax::TokenStyleTable& styles = syntax::DefaultBatchStyles();
    // Tokens that look alike (a command, its blanks and plain words after it) are drawn as one run: under Wine each
    // text call costs far more than the characters it draws. The selected cells are drawn in the selection's colours
    // over its band instead.
    HFONT runFont = nullptr;
    COLORREF runColor = 0;
    std::size_t runStart = 0;
    std::size_t runEnd = 0;
    const auto flush = [&] {
        if (runFont == nullptr || runEnd <= runStart)
            return;
        if (!selected) {
            AddCells(runFont, runColor, runStart, runEnd, y);
            return;
        }
        AddCells(runFont, runColor, runStart, std::min(runEnd, selected->first), y);
        AddCells(runFont, runColor, std::max(runStart, selected->last), runEnd, y);
    };
    const std::size_t endCell = leftColumn_ + VisibleColumns();
    std::size_t byte = 0;
    std::size_t cell = 0;
    for (const syntax::Token& token : tokens_) {
        const std::size_t tokenStart = cell;
        for (const std::size_t end = token.start + token.length; byte < end; ++byte)
            cell = text[byte] == '\t' ? (cell / editing::kTabWidth + 1) * editing::kTabWidth : cell + 1;
        if (cell <= leftColumn_)
            continue;
        const syntax::TokenStyle& style = syntax::StyleOf(styles, token.kind);
        const HFONT font = style.bold ? boldFont_.get() : font_.get();
        const COLORREF color = foreground.value_or(style.foreground.ToColorRef());
        if (font != runFont || color != runColor || tokenStart != runEnd) {
            flush();
            runFont = font;
            runColor = color;
            runStart = tokenStart;
        }
        runEnd = cell;
        if (cell > endCell)
            break;
    }
    flush();
    if (selected)
        AddCells(font_.get(), ::GetSysColor(COLOR_HIGHLIGHTTEXT), selected->first, selected->last, y);
}

std::optional<BatchEditor::CellRange> BatchEditor::PaintSelectionBand(HDC dc, std::size_t line, int y) {
    if (selection_.IsEmpty())
        return std::nullopt;
    const TextPosition first = std::min(selection_.anchor, selection_.caret);
    const TextPosition last = std::max(selection_.anchor, selection_.caret);
    if (line < first.line || line > last.line)
        return std::nullopt;
    const std::string_view text = LineView(line);
    std::size_t fromColumn = 0;
    std::size_t toColumn = 0;
    bool showsBreak = false;
    if (selection_.isColumn) {
        fromColumn = std::min(selection_.anchor.column, selection_.caret.column);
        toColumn = std::max(selection_.anchor.column, selection_.caret.column);
    } else {
        fromColumn = line == first.line ? first.column : 0;
        toColumn = line == last.line ? last.column : text.size();
        showsBreak = line != last.line;
    }
    // On a line that goes on past the window's right edge, columns past its shown bytes lie past that edge, where
    // the band is cut anyway: no need to count the cells of the rest of the line.
    const std::size_t shownBytes = ShownBytes(text);
    const auto cellOf = [&](std::size_t column) {
        return editing::DisplayColumnOf(text, shownBytes < text.size() ? std::min(column, shownBytes) : column);
    };
    const std::size_t fromCell = cellOf(fromColumn);
    const std::size_t toCell = cellOf(toColumn) + (showsBreak ? 1 : 0);
    if (toCell <= fromCell || toCell <= leftColumn_)
        return std::nullopt;
    const long long left =
        TextLeft() +
        (static_cast<long long>(std::max(fromCell, leftColumn_)) - static_cast<long long>(leftColumn_)) * charWidth_;
    const long long right = TextLeft() + static_cast<long long>(toCell - leftColumn_) * charWidth_;
    const RECT band{static_cast<LONG>(left), y, static_cast<LONG>(std::min<long long>(right, 0x3FFFFFFF)),
                    y + lineHeight_};
    Fill(dc, band, ::GetSysColor(COLOR_HIGHLIGHT));
    return CellRange{fromCell, toCell};
}

void BatchEditor::PaintGutter(HDC dc, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row)
        PaintGutterMarks(dc, topLine_ + static_cast<std::size_t>(row), row * lineHeight_);
    // Right-aligned and centred in the row as DrawText would, without its formatting work on every line.
    const uikit::ScopedSelectObject font(dc, gutterFont_.get());
    ::SetTextColor(dc, kGutterText);
    const UINT previousAlign = ::SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_NOUPDATECP);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = row * lineHeight_;
        const std::wstring number = std::to_wstring(topLine_ + static_cast<std::size_t>(row) + 1);
        const RECT numberBox{kMarkLeft + kMarkSize, y, gutterWidth_ - kNumberRightPadding, y + lineHeight_};
        ::ExtTextOutW(dc, numberBox.right, y + (lineHeight_ - gutterTextHeight_) / 2, ETO_CLIPPED, &numberBox,
                      number.c_str(), static_cast<UINT>(number.size()), nullptr);
    }
    ::SetTextAlign(dc, previousAlign);
}

void BatchEditor::PaintGutterMarks(HDC dc, std::size_t line, int y) {
    const document::LineMarks marks = document_.Marks(line);
    if (marks == 0)
        return;
    const int markTop = y + (lineHeight_ - kMarkSize) / 2;
    if ((marks & document::kBreakpointMark) != 0) {
        uikit::ScopedSelectObject brush(dc, ::GetStockObject(DC_BRUSH));
        uikit::ScopedSelectObject pen(dc, ::GetStockObject(NULL_PEN));
        ::SetDCBrushColor(dc, kBreakpointColor);
        ::Ellipse(dc, kMarkLeft, markTop, kMarkLeft + kMarkSize + 1, markTop + kMarkSize + 1);
    }
    for (int number = 0; number < document::kBookmarkCount; ++number) {
        if ((marks & document::BookmarkMark(number)) == 0)
            continue;
        RECT box{kMarkLeft, markTop, kMarkLeft + kMarkSize, markTop + kMarkSize};
        Fill(dc, box, kBookmarkColor);
        uikit::ScopedSelectObject font(dc, gutterFont_.get());
        ::SetTextColor(dc, kBookmarkText);
        const wchar_t digit = static_cast<wchar_t>(L'0' + number);
        ::DrawTextW(dc, &digit, 1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        break;
    }
}

}  // namespace quillon::editor
