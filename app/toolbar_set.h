#pragma once
// The main window's toolbars, one row each: its caption, its item in the toolbars menu, its stored visibility and
// its commands. The dock holds them; the toolbars menu (the dock's pop-up) shows and hides them and switches the
// tooltips ("Afficher les conseils").

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/toolbar_dock.h"
#include "platform/unique_handle.h"
#include "settings/core/setting.h"

namespace quillon::settings {
class SettingsStore;
}

namespace quillon::app {

struct ToolbarRow {
    const wchar_t* caption;      // the band's caption, also the toolbar's window text
    const wchar_t* menuCaption;  // its item in the toolbars menu
    settings::FlagSetting visible;
    std::vector<std::string> commands;                // action names, "-" for a separator; none: not built yet
    std::vector<uikit::ToolbarDropDown> dropDowns{};  // split buttons and their menus
};

class ToolbarSet {
public:
    // Builds the dock and every row that has commands.
    bool Create(HWND owner, uikit::ActionList& actions);
    bool Owns(HWND window) const;
    void DetachFrom(uikit::ActionList& actions) const;

    // The visibilities and the tooltips; a row not built yet keeps the value it was loaded with.
    void LoadSettings(const settings::SettingsStore& store);
    void SaveSettings(settings::SettingsStore& store) const;

    // The toolbars menu: a check item per built toolbar, then "Afficher les conseils", each checked from the
    // current state; choosing an item toggles it. TrackToolbarsMenu shows it at `at` (screen) and carries it out; the
    // owner lays itself out again afterwards, for the dock's new height.
    platform::MenuHandle BuildToolbarsMenu() const;
    void ChooseToolbarsMenuItem(UINT command);
    void TrackToolbarsMenu(HWND owner, POINT at);
    // The toolbar whose caption is `caption`, null when it is not built.
    HWND Toolbar(std::wstring_view caption) const;
    bool IsVisible(HWND toolbar) const { return dock_.IsToolbarVisible(toolbar); }
    bool ShowHints() const { return showHints_; }
    static constexpr UINT kShowHintsMenuCommand = 100;
    // TBN_DROPDOWN from a toolbar: its button's menu is shown and the command chosen run.
    bool OnDropDown(const NMTOOLBARW& notify) { return dock_.OnDropDown(notify); }
    // The dock's height for the owner's client width.
    int Resize() { return dock_.Resize(); }

private:
    struct Built {
        const ToolbarRow* row;
        HWND handle;  // null while the row has no commands
        bool storedVisible;
    };

    void ApplyShowHints(bool showHints);

    ToolbarDock dock_;
    std::vector<Built> toolbars_;
    bool showHints_ = true;
};

}  // namespace quillon::app
