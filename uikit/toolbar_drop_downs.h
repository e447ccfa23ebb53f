#pragma once
// Split toolbar buttons: the button runs its own action, the arrow beside it opens a menu of actions. The menus are
// built from the window's actions and kept in step with them like its other menus.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/menu_model.h"
#include "platform/unique_handle.h"

namespace quillon::uikit {

class ActionList;

// A button's arrow and the menu it opens.
struct ToolbarDropDown {
    std::string command;
    ui::MenuSpec menu;
};

class ToolbarDropDowns {
public:
    explicit ToolbarDropDowns(ActionList& actions) : actions_(actions) {}
    ToolbarDropDowns(const ToolbarDropDowns&) = delete;
    ToolbarDropDowns& operator=(const ToolbarDropDowns&) = delete;
    ~ToolbarDropDowns();

    // Gives the button of `command` in `toolbar` an arrow that opens `menu`. Before the toolbar is measured, as the
    // arrow makes the button wider. An unknown action name throws std::invalid_argument.
    void Add(HWND toolbar, std::string_view command, const ui::MenuSpec& menu);

    // TBN_DROPDOWN, sent to `owner`: opens the button's menu under it, then runs the command chosen. False when the
    // button has no menu of ours.
    bool OnDropDown(const NMTOOLBARW& notify, HWND owner);

private:
    struct DropDown {
        HWND toolbar;
        int commandId;
        platform::MenuHandle menu;
    };

    ActionList& actions_;
    std::vector<DropDown> dropDowns_;
};

}  // namespace quillon::uikit
