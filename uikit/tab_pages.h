#pragma once
// A tab control whose pages are plain controls of the same dialog: each control row belongs to one page (or to
// none) and only the selected page's controls are shown. The tab control's row comes last in the dialog's table so
// that the pages' controls stay above it.

#include <windows.h>

#include <span>
#include <string_view>

#include "uikit/controls.h"
#include "uikit/dialog_layout.h"

namespace quillon::uikit {

inline constexpr ControlClass kTabControl{0, L"SysTabControl32"};

struct PageControl {
    int id;
    int page;
};

class TabPages : public Control {
public:
    using Control::Control;

    // Adds one tab per caption (UTF-8), in order.
    void AddPages(std::span<const std::string_view> captions) const;
    int PageCount() const;
    int SelectedPage() const;
    // The colour the control fills its pages with, which depends on the visual style: the pages' controls paint
    // their background with it. Once the control has its size.
    COLORREF PageColour() const;
    // Selects the tab and shows its controls only (a selection made here sends no TCN_SELCHANGE).
    void ShowPage(HWND dialog, std::span<const PageControl> controls, int page) const;
};

}  // namespace quillon::uikit
