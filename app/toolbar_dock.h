#pragma once
// The top dock of the main window: a rebar whose bands are toolbars built from the window's actions. The toolbars
// send their commands and tooltip requests to the owner window, like its menus.

#include <windows.h>

#include <string>
#include <vector>

#include <memory>

#include "app/toolbar_images.h"
#include "uikit/action_list.h"
#include "uikit/toolbar_drop_downs.h"

namespace quillon::app {

class ToolbarDock {
public:
    ToolbarDock() = default;
    ToolbarDock(const ToolbarDock&) = delete;
    ToolbarDock& operator=(const ToolbarDock&) = delete;
    // The toolbars may outlive the dock (the owner window is destroyed after its members): they let go of the
    // pictures first.
    ~ToolbarDock();

    bool Create(HWND owner);
    HWND Handle() const { return rebar_; }

    // Adds a toolbar band of the actions named (with "-" for a separator) and returns the toolbar. Button pictures
    // are found by the actions' names; disabled buttons show the greyed pictures. The buttons of `dropDowns` get
    // an arrow that opens their menu.
    HWND AddToolbar(uikit::ActionList& actions,
                    const std::wstring& caption,
                    const std::vector<std::string>& names,
                    const std::vector<uikit::ToolbarDropDown>& dropDowns = {});
    // TBN_DROPDOWN from one of the toolbars; false when it is not about a button with a menu.
    bool OnDropDown(const NMTOOLBARW& notify) { return dropDowns_ && dropDowns_->OnDropDown(notify, owner_); }

    // Shows or hides the band of a toolbar made by AddToolbar; the dock's height follows on the next Resize.
    void ShowToolbar(HWND toolbar, bool visible);
    bool IsToolbarVisible(HWND toolbar) const;

    // Follows the owner's new client width; returns the dock's height.
    int Resize();

private:
    // The band that holds `toolbar`, or -1.
    int BandOf(HWND toolbar) const;

    HWND owner_ = nullptr;
    HWND rebar_ = nullptr;  // a child of the owner, destroyed with it
    ToolbarImages images_;
    std::unique_ptr<uikit::ToolbarDropDowns> dropDowns_;  // from the first toolbar that has any
};

}  // namespace quillon::app
