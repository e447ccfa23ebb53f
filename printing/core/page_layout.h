#pragma once
// Pagination without a device: the document's lines and tokens, the page's size and the fonts' measures in, pages
// of runs placed in device units out. The printer and the preview draw the same pages.

#include <string>
#include <string_view>
#include <vector>

#include "core/syntax/token.h"
#include "core/syntax/token_styles.h"
#include "printing/core/print_header.h"

namespace quillon::printing {

struct Size {
    int width = 0;
    int height = 0;
};

// The device's measure of a text in a font, in device units: its width, and its line height.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual Size Measure(const FontSpec& font, std::u16string_view text) const = 0;
};

struct PageGeometry {
    int width = 0;  // the whole sheet, in device units
    int height = 0;
    int unitsPerInchX = 0;
    int unitsPerInchY = 0;
};

struct PrintOptions {
    bool keepSyntax = true;  // the token styles; plain text otherwise
    bool useColors = true;   // the styles' colours; black otherwise
    bool lineNumbers = true;
    bool wrap = true;  // long lines go on below; cut at the right margin otherwise
    int tabWidth = 8;
    FontSpec bodyFont{"Courier New", 10};
};

struct PrintSource {
    const std::vector<std::string>* lines = nullptr;  // CP1252
    // One token list per line (the batch lexer's); missing lists print as plain text.
    const std::vector<std::vector<syntax::Token>>* tokens = nullptr;
    const syntax::TokenStyleTable* styles = nullptr;
};

struct TextRun {
    int x = 0;  // the text's top left corner
    int y = 0;
    std::u16string text;
    FontSpec font;
    syntax::Rgb color;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct Page {
    std::vector<TextRun> runs;
};

// Margins and header placement in millimetres.
struct Margins {
    static constexpr double kLeft = 25;
    static constexpr double kRight = 15;
    static constexpr double kTop = 25;
    static constexpr double kBottom = 25;
    static constexpr double kHeader = 15;       // from the sheet's top edge to the header's first line
    static constexpr double kHeaderIndent = 2;  // the header texts' distance from the left and right margins
};

struct HeaderContext {
    std::string title;  // UTF-8
    std::string date;
    std::string time;
};

// Every page of the document, at least one. The header's macros are expanded per page.
std::vector<Page> LayoutPages(const PrintSource& source,
                              const PrintHeader& header,
                              const HeaderContext& context,
                              const PrintOptions& options,
                              const PageGeometry& page,
                              const TextMeasure& measure);

// Tabs expanded to the next multiple of `tabWidth` columns; tokens follow the text they covered.
struct ExpandedLine {
    std::string text;
    std::vector<syntax::Token> tokens;
};
ExpandedLine ExpandTabs(std::string_view line, const std::vector<syntax::Token>& tokens, int tabWidth);

}  // namespace quillon::printing
