/*
 * Builds the GDI font for the library's windows; the returned handle owns it.
 */
#include "sharedlib/kyr_fonts.h"

#include "uikit/gdi_scope.h"

namespace quillon::sharedlib {

platform::FontHandle CreateSansSerifFont(bool bold) {
    const uikit::WindowDC screen(nullptr);
    // A negative height asks for character height rather than cell height: at 96 dpi, 8 * 96 / 72
    // rounds to 11, so -11 is passed.
    const int height = -::MulDiv(8, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    return platform::FontHandle(::CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                              DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
}

}  // namespace quillon::sharedlib
