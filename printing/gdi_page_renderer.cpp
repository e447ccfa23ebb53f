/*
 * Turns font descriptions into GDI fonts, measures texts with them and draws a page's runs.
 * Measuring and drawing both take their fonts from a GdiFonts, so the two agree as long as both
 * use the same units per inch.
 */
#include "printing/gdi_page_renderer.h"

#include "platform/wide.h"
#include "uikit/gdi_scope.h"

namespace quillon::printing {
namespace {

constexpr int kPointsPerInch = 72;

LPCWSTR AsWide(const std::u16string& text) {
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

}  // namespace

// Creates a font on its first request and keeps it; the handle belongs to this object, so callers
// must not delete it.
HFONT GdiFonts::Get(const FontSpec& font) {
    const Key key{{font.name, font.points}, (font.bold ? 1 : 0) | (font.italic ? 2 : 0)};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        LOGFONTW description{};
        // A negative height means the character height without internal leading, as point sizes
        // do: 10 points at 600 units per inch give -83.
        description.lfHeight = -::MulDiv(font.points, unitsPerInchY_, kPointsPerInch);
        description.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
        description.lfItalic = font.italic ? TRUE : FALSE;
        description.lfCharSet = DEFAULT_CHARSET;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        const std::wstring name = platform::Widen(font.name);
        ::lstrcpynW(description.lfFaceName, name.c_str(), LF_FACESIZE);
        found = fonts_.emplace(key, platform::FontHandle(::CreateFontIndirectW(&description))).first;
    }
    return found->second.get();
}

Size GdiTextMeasure::Measure(const FontSpec& font, std::u16string_view text) const {
    uikit::ScopedSelectObject selected(dc_, fonts_.Get(font));
    // The height comes from the font and not from the text, so an empty text still has a full line
    // height.
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc_, &metrics);
    SIZE extent{};
    ::GetTextExtentPoint32W(dc_, reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()), &extent);
    return {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}

// The physical size includes the edges a printer cannot reach, whereas its context has its origin
// at the printable area's corner.
PageGeometry PrinterGeometry(HDC printer) {
    return {::GetDeviceCaps(printer, PHYSICALWIDTH), ::GetDeviceCaps(printer, PHYSICALHEIGHT),
            ::GetDeviceCaps(printer, LOGPIXELSX), ::GetDeviceCaps(printer, LOGPIXELSY)};
}

void DrawPage(HDC dc, const Page& page, GdiFonts& fonts) {
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const UINT oldAlign = ::SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const TextRun& run : page.runs) {
        uikit::ScopedSelectObject selected(dc, fonts.Get(run.font));
        ::SetTextColor(dc, run.color.ToColorRef());
        ::TextOutW(dc, run.x, run.y, AsWide(run.text), static_cast<int>(run.text.size()));
    }
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
}

}  // namespace quillon::printing
