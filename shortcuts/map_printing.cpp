/*
 * Prints the shortcut map as a table on the printer the user picks. PrintMapRows scales the
 * on-screen column widths to the paper, prepares the fonts and the pen, opens the document and
 * then drives Page, which keeps the height reached on the sheet and moves it down row by row. A
 * page has to be started before its rows and finished before the next one starts, since Finish
 * draws the closing rule at the height reached. Positions and distances are in the printer's own
 * pixels.
 */
#include "shortcuts/map_printing.h"

#include <commdlg.h>

#include <algorithm>
#include <cwchar>

#include "platform/unique_handle.h"
#include "platform/wide.h"
#include "uikit/gdi_scope.h"

namespace quillon::shortcuts {
namespace {

constexpr int kPenWidth = 8;
constexpr int kTextIndent = 32;
constexpr int kTextDrop = 8;
constexpr int kRuleAboveHeader = 24;

struct PrinterDCTraits {
    static HDC Invalid() { return nullptr; }
    static bool IsValid(HDC dc) { return dc != nullptr; }
    static void Close(HDC dc) { ::DeleteDC(dc); }
};
using PrinterDC = platform::UniqueHandle<HDC, PrinterDCTraits>;

struct GlobalTraits {
    static HGLOBAL Invalid() { return nullptr; }
    static bool IsValid(HGLOBAL memory) { return memory != nullptr; }
    static void Close(HGLOBAL memory) { ::GlobalFree(memory); }
};
using GlobalMemory = platform::UniqueHandle<HGLOBAL, GlobalTraits>;

PrinterDC ChoosePrinter(HWND owner) {
    PRINTDLGW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    const bool chosen = ::PrintDlgW(&request) != FALSE;
    // The dialog leaves both memory blocks to its caller, so they are wrapped before the result is
    // used and are freed after a cancel too.
    const GlobalMemory mode(request.hDevMode);
    const GlobalMemory names(request.hDevNames);
    return PrinterDC(chosen ? request.hDC : nullptr);
}

class Page {
public:
    Page(HDC dc, std::vector<int> cellLeft, HFONT regular, HFONT bold)
        : dc_(dc), cellLeft_(std::move(cellLeft)), regular_(regular), bold_(bold) {
        width_ = ::GetDeviceCaps(dc, HORZRES);
        height_ = ::GetDeviceCaps(dc, VERTRES);
        // A tenth of an inch; a row takes two steps. At 600 dots per inch a step is 60 pixels and
        // a row 120.
        step_ = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSY) / 10);
    }

    void Start(const std::array<std::string, kColumnCount>& captions) {
        ::StartPage(dc_);
        y_ = 0;
        {
            const uikit::ScopedSelectObject font(dc_, bold_);
            Cells(captions);
        }
        // A double rule closes the header. At 600 dots per inch its row ends at 120, so the rules
        // lie at 96 and 120 and the first row starts at 128, clear of the pen's width.
        Rule(y_ - kRuleAboveHeader);
        Rule(y_);
        y_ += kPenWidth;
    }
    bool Fits() const { return y_ + 2 * step_ <= height_; }
    void Row(const std::array<std::string, kColumnCount>& texts) {
        const uikit::ScopedSelectObject font(dc_, regular_);
        Cells(texts);
    }
    void Finish() {
        Rule(y_);
        ::EndPage(dc_);
    }

private:
    void Rule(int y) const {
        ::MoveToEx(dc_, 0, y, nullptr);
        ::LineTo(dc_, width_, y);
    }
    void Cells(const std::array<std::string, kColumnCount>& texts) {
        for (int column = 0; column < kColumnCount; ++column) {
            const std::wstring text = platform::Widen(texts[column]);
            RECT box{cellLeft_[column] + kTextIndent, y_ + kTextDrop, cellLeft_[column + 1], y_ + 2 * step_};
            ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box,
                        DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            ::MoveToEx(dc_, cellLeft_[column], y_, nullptr);
            ::LineTo(dc_, cellLeft_[column], y_ + 2 * step_);
        }
        y_ += 2 * step_;
    }

    HDC dc_;
    std::vector<int> cellLeft_;
    HFONT regular_;
    HFONT bold_;
    int width_ = 0;
    int height_ = 0;
    int step_ = 1;
    int y_ = 0;
};

}  // namespace

bool PrintMapRows(HWND owner,
                  const std::array<std::string, kColumnCount>& captions,
                  const std::vector<MapRow>& rows,
                  const std::vector<int>& columnWidths,
                  int listWidth) {
    const PrinterDC printer = ChoosePrinter(owner);
    if (!printer)
        return false;
    const HDC dc = printer.get();
    const int pageWidth = ::GetDeviceCaps(dc, HORZRES);
    // One edge more than there are columns, because Cells also reads the edge to the right of each
    // cell. Widths 75, 75, 75 and 275 in a list 500 wide give 0, 720, 1440, 2160 and 4800 on a
    // page of 4800 pixels.
    std::vector<int> cellLeft{0};
    for (const int width : columnWidths)
        cellLeft.push_back(cellLeft.back() + width * pageWidth / std::max(1, listWidth));

    LOGFONTW face{};
    // Negative asks for a character height instead of a cell height: 10 points, which is 83 pixels
    // at 600 dots per inch.
    face.lfHeight = -::MulDiv(10, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    std::wcscpy(face.lfFaceName, L"Arial");
    const platform::FontHandle regular(::CreateFontIndirectW(&face));
    face.lfWeight = FW_BOLD;
    const platform::FontHandle bold(::CreateFontIndirectW(&face));
    const platform::PenHandle pen(::CreatePen(PS_SOLID, kPenWidth, RGB(0, 0, 0)));
    // Declared after the pen, so that the pen is out of the context before it is deleted; the
    // context, declared first, goes last.
    const uikit::ScopedSelectObject penInUse(dc, pen.get());
    ::SetBkMode(dc, TRANSPARENT);

    DOCINFOW document{};
    document.cbSize = sizeof(document);
    document.lpszDocName = L"Racoucis clavier";
    if (::StartDocW(dc, &document) <= 0)
        return false;
    Page page(dc, cellLeft, regular.get(), bold.get());
    page.Start(captions);
    // The row that caused a page break is printed without a second check, so the loop advances
    // even on a very short page. Without rows, one page with the header alone is printed.
    for (const MapRow& row : rows) {
        if (!page.Fits()) {
            page.Finish();
            page.Start(captions);
        }
        page.Row({row.category, row.command, row.shortcut, row.description});
    }
    page.Finish();
    ::EndDoc(dc);
    return true;
}

}  // namespace quillon::shortcuts
