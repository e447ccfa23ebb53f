#include "uikit/tab_pages.h"

#include <commctrl.h>

#include <string>

#include "platform/wide.h"

namespace quillon::uikit {

void TabPages::AddPages(std::span<const std::string_view> captions) const {
    for (const std::string_view caption : captions) {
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

int TabPages::SelectedPage() const {
    return static_cast<int>(::SendMessageW(handle_, TCM_GETCURSEL, 0, 0));
}

void TabPages::ShowPage(HWND dialog, std::span<const PageControl> controls, int page) const {
    if (SelectedPage() != page)
        ::SendMessageW(handle_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (const PageControl& control : controls)
        Control(::GetDlgItem(dialog, control.id)).Show(control.page == page);
}

}  // namespace quillon::uikit
