/*
 * Lays a document out in pages and sends them to a printer. Paginate lexes the lines, measures the
 * text on a device and returns the pages; Print does the same for its printer, then draws each
 * page inside one job. The header and options are shared state, so Apply and SetBodyFont have to
 * run before a layout that should show their values.
 */
#include "printing/print_engine.h"

#include "core/syntax/batch_lexer.h"
#include "core/syntax/token_styles.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "printing/gdi_page_renderer.h"

#ifndef QUILLON_WEB_ADDRESS
#error "QUILLON_WEB_ADDRESS comes from the build (CMake cache variable QUILLON_WEB_URL)"
#endif

namespace quillon::printing {
namespace {

std::string Today() {
    wchar_t text[128] = {};
    ::GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, text, static_cast<int>(std::size(text)));
    return platform::Narrow(text);
}

std::string Now() {
    wchar_t text[128] = {};
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, static_cast<int>(std::size(text)));
    return platform::Narrow(text);
}

// Each line starts from the state the previous one left, so the lines must be lexed in order from
// the first. The result has one token list per line, at the same index.
std::vector<std::vector<syntax::Token>> LexLines(const std::vector<std::string>& lines) {
    std::vector<std::vector<syntax::Token>> tokens(lines.size());
    syntax::LineState state;
    for (std::size_t i = 0; i < lines.size(); ++i)
        state = syntax::LexBatchLine(lines[i], state, tokens[i]);
    return tokens;
}

// Ends the job on every path: EndDoc once every page went out, AbortDoc otherwise.
class PrintJob {
public:
    // When StartDocW fails, the throw leaves the object unbuilt, so its destructor does not run
    // and no AbortDoc is sent for a job that did not start.
    PrintJob(HDC printer, const wchar_t* name) : printer_(printer) {
        DOCINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszDocName = name;
        if (::StartDocW(printer_, &info) <= 0)
            platform::ThrowLastError("StartDocW", platform::Narrow(name));
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    ~PrintJob() {
        if (!done_)
            ::AbortDoc(printer_);
    }

    void Finish() {
        // Set before EndDoc, so that a failure thrown below does not make the destructor abort the
        // job as well.
        done_ = true;
        if (::EndDoc(printer_) <= 0)
            platform::ThrowLastError("EndDoc");
    }

private:
    HDC printer_;
    bool done_ = false;
};

}  // namespace

PrintEngine::PrintEngine() : header_(DefaultHeader(QUILLON_WEB_ADDRESS)) {
    options_.useColors = true;
    options_.lineNumbers = true;
}

// The header call gets both the header and the set-aside text, since it can move text between
// them. The body font is left alone, so Apply and SetBodyFont can come in either order.
void PrintEngine::Apply(const PrintChoices& choices) {
    ApplyHeaderOption(choices.printHeader, header_, savedHeaderText_);
    options_.keepSyntax = choices.keepSyntax;
    options_.lineNumbers = choices.lineNumbers;
    options_.useColors = choices.useColors;
    options_.wrap = choices.wrap;
}

std::vector<Page> PrintEngine::Paginate(const std::vector<std::string>& lines,
                                        const std::string& title,
                                        HDC dc,
                                        const PageGeometry& geometry) const {
    const std::vector<std::vector<syntax::Token>> tokens = LexLines(lines);
    // This holds pointers to the lines and tokens, which must stay alive until LayoutPages
    // returns.
    const PrintSource source{&lines, &tokens, &syntax::DefaultBatchStyles()};
    GdiFonts fonts(geometry.unitsPerInchY);
    const GdiTextMeasure measure(dc, fonts);
    return LayoutPages(source, header_, {title, Today(), Now()}, options_, geometry, measure);
}

void PrintEngine::Print(HDC printer, const std::vector<std::string>& lines, const std::string& title) const {
    const PageGeometry geometry = PrinterGeometry(printer);
    const std::vector<Page> pages = Paginate(lines, title, printer, geometry);
    // Built from the same vertical resolution as the fonts Paginate measured with, so the drawn
    // text matches the measured layout.
    GdiFonts fonts(geometry.unitsPerInchY);
    // The runs are placed on the whole sheet; the printer's origin is the corner of its printable area.
    const POINT offset{::GetDeviceCaps(printer, PHYSICALOFFSETX), ::GetDeviceCaps(printer, PHYSICALOFFSETY)};
    // The job opens after the layout is complete, so a failure in Paginate leaves no job behind. A
    // throw inside the loop unwinds this object, which aborts the job.
    PrintJob job(printer, kJobName);
    for (const Page& page : pages) {
        if (::StartPage(printer) <= 0)
            platform::ThrowLastError("StartPage");
        ::SetViewportOrgEx(printer, -offset.x, -offset.y, nullptr);
        // With a physical offset of 100 units, a run laid out at x 300 lands at device x 200,
        // which is 300 units from the edge of the sheet.
        DrawPage(printer, page, fonts);
        if (::EndPage(printer) <= 0)
            platform::ThrowLastError("EndPage");
    }
    job.Finish();
}

}  // namespace quillon::printing
