#pragma once
// What is printed and how: the header (and the texts set aside while header printing is off), the print options,
// and the two uses of them: the pages of a document for a device, and a print job on a printer.

#include <windows.h>

#include <string>
#include <vector>

#include "printing/core/page_layout.h"
#include "printing/core/print_header.h"

namespace quillon::printing {

inline constexpr wchar_t kJobName[] = L"Impression du fichier Bat";

// The print options as the settings hold them.
struct PrintChoices {
    bool printHeader = true;
    bool keepSyntax = true;
    bool lineNumbers = true;
    bool useColors = true;
    bool wrap = true;
};

class PrintEngine {
public:
    // Colours, line numbers and the three header texts.
    PrintEngine();

    void Apply(const PrintChoices& choices);
    // The text prints in the editor's font.
    void SetBodyFont(const FontSpec& font) { options_.bodyFont = font; }
    const PrintHeader& Header() const { return header_; }
    const std::string& SavedHeaderText() const { return savedHeaderText_; }
    const PrintOptions& Options() const { return options_; }

    // The document's lines (CP1252) laid out for a device whose sheet is `geometry`, measured on `dc`; the header
    // shows `title` (UTF-8) and today's date and time in the user's formats.
    std::vector<Page> Paginate(const std::vector<std::string>& lines,
                               const std::string& title,
                               HDC dc,
                               const PageGeometry& geometry) const;

    // Prints every page on `printer` as one job; throws platform::SystemError when the printer refuses it.
    void Print(HDC printer, const std::vector<std::string>& lines, const std::string& title) const;

private:
    PrintHeader header_;
    std::string savedHeaderText_;
    PrintOptions options_;
};

}  // namespace quillon::printing
