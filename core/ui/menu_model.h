#pragma once
// A menu declared as data: action names, separators and submenus. Items take caption, shortcut and state from
// their action, so nothing is typed twice.

#include <string>
#include <utility>
#include <vector>

namespace quillon::ui {

struct MenuItemSpec {
    enum class Kind { Action, Separator, Submenu };

    Kind kind = Kind::Separator;
    std::string actionName;           // Kind::Action
    std::string caption;              // Kind::Submenu; for Kind::Action a caption of this item only (may be empty)
    std::vector<MenuItemSpec> items;  // Kind::Submenu

    // Implicit, so that a menu reads as a list of action names: {"FileSave", "FileSaveAs", Separator(), ...}.
    MenuItemSpec(const char* action) : kind(Kind::Action), actionName(action) {}
    MenuItemSpec(std::string action) : kind(Kind::Action), actionName(std::move(action)) {}

    static MenuItemSpec Separator() { return MenuItemSpec(); }
    static MenuItemSpec Submenu(std::string caption, std::vector<MenuItemSpec> items) {
        MenuItemSpec spec;
        spec.kind = Kind::Submenu;
        spec.caption = std::move(caption);
        spec.items = std::move(items);
        return spec;
    }
    // An item of one menu that shows the action under another caption ("Test du &fichier courant").
    static MenuItemSpec Captioned(std::string action, std::string ownCaption) {
        MenuItemSpec spec(std::move(action));
        spec.caption = std::move(ownCaption);
        return spec;
    }

private:
    MenuItemSpec() = default;
};

using MenuSpec = std::vector<MenuItemSpec>;

}  // namespace quillon::ui
