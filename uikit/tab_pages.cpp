/*
 * Fills a tab control, finds out the colour of its pages and shows one page's controls at a time.
 * The selected tab is kept by the control itself and asked for when needed, while the rows that
 * tie controls to pages come from the caller at each ShowPage.
 */
#include "uikit/tab_pages.h"

#include <commctrl.h>

#include <string>

#include "platform/wide.h"
#include "uikit/offscreen_canvas.h"

namespace quillon::uikit {

void TabPages::AddPages(std::span<const std::string_view> captions) const {
    for (const std::string_view caption : captions) {
        // TCITEMW takes a pointer to non-const text, so the caption needs a writable buffer that
        // lives until the message returns.
        std::wstring text = platform::Widen(caption);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = text.data();
        ::SendMessageW(handle_, TCM_INSERTITEMW, static_cast<WPARAM>(PageCount()), reinterpret_cast<LPARAM>(&tab));
    }
}

int TabPages::PageCount() const {
    return static_cast<int>(::SendMessageW(handle_, TCM_GETITEMCOUNT, 0, 0));
}

// -1 when no tab is selected.
int TabPages::SelectedPage() const {
    return static_cast<int>(::SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
}

COLORREF TabPages::PageColour() const {
    RECT page{};
    ::GetClientRect(handle_, &page);
    const HDC screen = ::GetDC(handle_);
    COLORREF colour = ::GetSysColor(COLOR_BTNFACE);
    {
        // The inner block destroys the canvas before the screen DC it was made from is released.
        const OffscreenCanvas canvas(screen, page.right, page.bottom);
        ::SendMessageW(handle_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), PRF_CLIENT | PRF_ERASEBKGND);
        ::SendMessageW(handle_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
        // TCM_ADJUSTRECT has just shrunk the client rectangle to the display area, so its middle
        // lies on the page and not on the tabs.
        const COLORREF painted = ::GetPixel(canvas.dc(), (page.left + page.right) / 2, (page.top + page.bottom) / 2);
        if (painted != CLR_INVALID)
            colour = painted;
    }
    ::ReleaseDC(handle_, screen);
    return colour;
}

void TabPages::ShowPage(HWND dialog, std::span<const PageControl> controls, int page) const {
    if (SelectedPage() != page)
        ::SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (const PageControl& control : controls)
        Control(::GetDlgItem(dialog, control.id)).Show(control.page == page);
    // The places the hidden controls leave are the tab control's to fill again, not the dialog's.
    ::InvalidateRect(handle_, nullptr, TRUE);
}

}  // namespace quillon::uikit
