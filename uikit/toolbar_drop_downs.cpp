/*
 * Gives toolbar buttons an arrow and runs the menu behind it. Add builds the popup from the action
 * list and records it with its toolbar and command id; OnDropDown finds that record from the
 * notification, tracks the menu and hands the choice back to the action list. The action list must
 * outlive this object, whose destructor still calls it.
 */
#include "uikit/toolbar_drop_downs.h"

#include "uikit/action_list.h"

namespace quillon::uikit {

ToolbarDropDowns::~ToolbarDropDowns() {
    // Detached here in the body, while the records still hold their menu handles.
    for (const DropDown& dropDown : dropDowns_)
        actions_.DetachMenu(dropDown.menu.get());
}

void ToolbarDropDowns::Add(HWND toolbar, std::string_view command, const ui::MenuSpec& menu) {
    // The name lookup and the menu come before any change to the toolbar, so an unknown action
    // leaves the button as it was.
    const int commandId = actions_.CommandIdOf(command);
    platform::MenuHandle popup = actions_.BuildPopupMenu(menu);
    const auto extended = static_cast<DWORD>(::SendMessageW(toolbar, TB_GETEXTENDEDSTYLE, 0, 0));
    ::SendMessageW(toolbar, TB_SETEXTENDEDSTYLE, 0, extended | TBSTYLE_EX_DRAWDDARROWS);
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    // The style is read first and written back with one more bit, which keeps the button's other
    // styles.
    info.dwMask = TBIF_STYLE;
    ::SendMessageW(toolbar, TB_GETBUTTONINFOW, static_cast<WPARAM>(commandId), reinterpret_cast<LPARAM>(&info));
    info.fsStyle |= BTNS_DROPDOWN;
    ::SendMessageW(toolbar, TB_SETBUTTONINFOW, static_cast<WPARAM>(commandId), reinterpret_cast<LPARAM>(&info));
    ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    dropDowns_.push_back({toolbar, commandId, std::move(popup)});
}

bool ToolbarDropDowns::OnDropDown(const NMTOOLBARW& notify, HWND owner) {
    for (const DropDown& dropDown : dropDowns_) {
        // Both must match, since two toolbars can carry the same command.
        if (dropDown.toolbar != notify.hdr.hwndFrom || dropDown.commandId != notify.iItem)
            continue;
        RECT button{};
        ::SendMessageW(dropDown.toolbar, TB_GETRECT, static_cast<WPARAM>(dropDown.commandId),
                       reinterpret_cast<LPARAM>(&button));
        ::MapWindowPoints(dropDown.toolbar, nullptr, reinterpret_cast<POINT*>(&button), 2);
        // The owner hears WM_INITMENUPOPUP as for its other menus, and brings the items' states up to date.
        const UINT chosen =
            static_cast<UINT>(::TrackPopupMenu(dropDown.menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN,
                                               button.left, button.bottom, 0, owner, nullptr));
        // With TPM_RETURNCMD the choice is returned, and 0 means the menu was dismissed.
        if (chosen != 0)
            actions_.Execute(static_cast<int>(chosen));
        return true;
    }
    return false;
}

}  // namespace quillon::uikit
