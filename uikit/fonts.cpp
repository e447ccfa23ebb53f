/*
 * Makes fonts by reading an existing one's LOGFONTW, changing its weight or height and creating a
 * new font from the result, or by filling in a description for a face and point size. The source
 * font is left as it was; the returned handle owns the new one.
 */
#include "uikit/fonts.h"

#include "uikit/gdi_scope.h"

namespace quillon::uikit {

platform::FontHandle WithWeight(HFONT font, int weight) {
    LOGFONTW description{};
    if (font == nullptr || ::GetObjectW(font, sizeof(description), &description) == 0)
        return {};
    description.lfWeight = weight;
    return platform::FontHandle(::CreateFontIndirectW(&description));
}

platform::FontHandle WindowFontWithWeight(HWND window, int weight) {
    // A window drawing with the system font may answer null here, and WithWeight then returns an
    // empty handle.
    return WithWeight(reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)), weight);
}

platform::FontHandle WindowFontWithHeight(HWND window, int pixelHeight, int weight) {
    LOGFONTW description{};
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
    if (font == nullptr || ::GetObjectW(font, sizeof(description), &description) == 0)
        return {};
    // Negative asks for the character height; a positive value would mean the cell height,
    // internal leading included.
    description.lfHeight = -pixelHeight;
    description.lfWeight = weight;
    return platform::FontHandle(::CreateFontIndirectW(&description));
}

platform::FontHandle PointFont(const wchar_t* face, int points, int weight) {
    const WindowDC screen(nullptr);
    const int pixelsPerInch = screen.get() != nullptr ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    LOGFONTW description{};
    // At 96 pixels per inch, 9 points give 9 * 96 / 72 = 12 pixels; at 144 they give 18.
    description.lfHeight = -::MulDiv(points, pixelsPerInch, 72);
    description.lfWeight = weight;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(description.lfFaceName, face, LF_FACESIZE);
    return platform::FontHandle(::CreateFontIndirectW(&description));
}

}  // namespace quillon::uikit
