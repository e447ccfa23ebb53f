#pragma once
// The actions of a window and everything built from them: menus, toolbar buttons, the accelerator table. Changing
// an action's state or shortcut through the list updates the menus and toolbars it knows and the accelerators.

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/action_table.h"
#include "core/ui/menu_model.h"
#include "platform/unique_handle.h"

namespace quillon::uikit {

class ActionList {
public:
    explicit ActionList(int firstCommandId = ui::ActionTable::kDefaultFirstCommandId) : table_(firstCommandId) {}
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    // Returns the command id. Throws std::invalid_argument for an empty or repeated name.
    int Add(ui::Action action);

    const ui::ActionTable& Table() const { return table_; }
    const ui::Action& Get(std::string_view name) const { return table_.Get(name); }
    int CommandIdOf(std::string_view name) const { return table_.CommandIdOf(name); }

    // Menus from declarations; an unknown action name throws std::invalid_argument. Each item reads
    // "caption<TAB>shortcut text". The menu is kept in step until it is destroyed or detached; a menu given to a
    // window (SetMenu, or as a creation parameter) is released from the handle and destroyed with the window.
    platform::MenuHandle BuildMenuBar(const ui::MenuSpec& spec);
    platform::MenuHandle BuildPopupMenu(const ui::MenuSpec& spec);
    void DetachMenu(HMENU menu);
    // Rewrites text, enabled and checked state of every item of ours in `menu` and its submenus (WM_INITMENUPOPUP).
    void SyncMenu(HMENU menu) const;

    // Buttons for TB_ADDBUTTONSW; "-" is a separator. `imageOf` gives the picture of an action by its name (-1 for
    // none). The toolbar is kept in step once attached.
    std::vector<TBBUTTON> BuildToolbarButtons(const std::vector<std::string>& names,
                                              const std::function<int(std::string_view name)>& imageOf = {}) const;
    // Shows a toolbar button of the action pressed or not, in every attached toolbar; the action itself has no
    // checked state (its menu items show no mark).
    void SetButtonPressed(std::string_view name, bool pressed) const;
    void AttachToolbar(HWND toolbar);
    void DetachToolbar(HWND toolbar);
    // Answers TTN_GETDISPINFOW from a toolbar with the short hint; false when the id is not ours.
    bool FillToolTip(NMTTDISPINFOW& info) const;

    // For the message loop's TranslateAccelerator; rebuilt after a shortcut has changed. Owned by the list.
    HACCEL Accelerators();

    // WM_COMMAND: runs the action when it is enabled; true when the id is one of ours.
    bool Execute(int commandId) const { return table_.Execute(commandId); }

    void SetEnabled(std::string_view name, bool enabled);
    void SetChecked(std::string_view name, bool checked);
    void SetShortCut(std::string_view name, ui::ShortCut shortCut);

    // The text a menu item of the action shows, with its own caption instead of the action's when given.
    std::wstring MenuItemText(const ui::Action& action, std::string_view ownCaption = {}) const;

private:
    void AppendItems(HMENU menu, const ui::MenuSpec& spec);
    void SyncItems(HMENU menu, const ui::Action* only) const;
    void Refresh(const ui::Action& action, bool textChanged);

    ui::ActionTable table_;
    std::vector<std::wstring> toolTips_;  // short hints, by action index
    std::vector<HMENU> menus_;
    std::vector<HWND> toolbars_;
    platform::AcceleratorHandle accelerators_;
    bool acceleratorsStale_ = true;
};

}  // namespace quillon::uikit
