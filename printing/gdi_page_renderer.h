#pragma once
// The laid-out pages on a device context: the fonts of the runs, their measures, and the drawing itself. The
// context's logical units are the page's units, so the printer draws 1:1 and the preview maps the same units onto
// its rectangle.

#include <windows.h>

#include <map>
#include <utility>

#include "platform/unique_handle.h"
#include "printing/core/page_layout.h"

namespace quillon::printing {

// The fonts of the runs, made once for a device of `unitsPerInchY` logical units per inch.
class GdiFonts {
public:
    explicit GdiFonts(int unitsPerInchY) : unitsPerInchY_(unitsPerInchY) {}
    HFONT Get(const FontSpec& font);

private:
    using Key = std::pair<std::pair<std::string, int>, int>;
    int unitsPerInchY_;
    std::map<Key, platform::FontHandle> fonts_;
};

class GdiTextMeasure : public TextMeasure {
public:
    GdiTextMeasure(HDC dc, GdiFonts& fonts) : dc_(dc), fonts_(fonts) {}
    Size Measure(const FontSpec& font, std::u16string_view text) const override;

private:
    HDC dc_;
    GdiFonts& fonts_;
};

// The sheet of a printer's context: its whole size and resolution.
PageGeometry PrinterGeometry(HDC printer);
// A sheet of A4 paper at 600 dots an inch, measured on the screen, for a preview without a printer.
inline constexpr PageGeometry kFallbackGeometry{4961, 7016, 600, 600};

// Draws `page` on `dc` (transparent text on what is there), in the page's units from the sheet's top left corner.
void DrawPage(HDC dc, const Page& page, GdiFonts& fonts);

}  // namespace quillon::printing
