#pragma once
// The one shape in which a feature declares its commands: a table of rows, each naming the member function that
// carries the command out. Menus, toolbars and accelerators are then built from the action names.

#include <span>
#include <string>

#include "core/ui/action.h"
#include "uikit/action_list.h"

namespace quillon::uikit {

template <typename Owner>
struct ActionRow {
    const char* name;
    const char* caption;  // UTF-8, with its mnemonic ampersand
    const char* hint;     // "short|long", or one text for both
    ui::ShortCut shortCut;
    const char* category;
    void (Owner::*handler)();
};

template <typename Owner>
void DeclareActions(ActionList& actions, Owner& owner, std::span<const ActionRow<Owner>> rows) {
    for (const ActionRow<Owner>& row : rows) {
        const auto handler = row.handler;
        actions.Add(ui::MakeAction(row.name, row.caption, row.hint, row.shortCut, row.category,
                                   [&owner, handler] { (owner.*handler)(); }));
    }
}

}  // namespace quillon::uikit
