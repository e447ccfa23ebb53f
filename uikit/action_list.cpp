/*
 * Holds the actions of a window and mirrors their caption, state and shortcut into menus, toolbars
 * and an accelerator table. Actions are added first; menus and buttons are then built from names
 * looked up in the table, and commands carry the table's ids. The setters change the table and
 * call Refresh, which updates the menus built here and the toolbars attached. Those handles are
 * only remembered, not owned. A new action or shortcut marks the accelerator table stale, and it
 * is rebuilt when next asked for.
 */
#include "uikit/action_list.h"

#include <algorithm>
#include <stdexcept>

#include "platform/wide.h"
#include "uikit/key_names.h"

namespace quillon::uikit {
namespace {

constexpr std::string_view kSeparatorName = "-";

// The caption part of an item text, before the shortcut.
std::wstring CaptionPart(HMENU menu, UINT position) {
    // Room for 255 characters; a longer item text is cut.
    wchar_t text[256] = {};
    ::GetMenuStringW(menu, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    std::wstring caption(text);
    // Without a tab, find returns npos, on which erase would throw. The minimum turns it into the
    // size, so nothing is removed. "Open\tCtrl+O" gives "Open".
    caption.erase(std::min(caption.find(L'\t'), caption.size()));
    return caption;
}

// Removes every copy of the handle, and does nothing if it is not in the list.
template <typename Handles, typename Handle>
void Forget(Handles& handles, Handle handle) {
    handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
}

}  // namespace

int ActionList::Add(ui::Action action) {
    // Built before the action is moved into the table, since its hint cannot be relied on
    // afterwards.
    std::wstring toolTip = platform::Widen(ui::ShortHint(action.hint));
    const int id = table_.Add(std::move(action));
    // One entry per action, in the table's order: FillToolTip finds the text by the action's
    // index.
    toolTips_.push_back(std::move(toolTip));
    acceleratorsStale_ = true;
    return id;
}

// An item's own caption takes precedence over the action's. The tab makes Windows align the
// shortcut on the right, and CaptionPart later splits the text at it.
std::wstring ActionList::MenuItemText(const ui::Action& action, std::string_view ownCaption) const {
    std::wstring text = platform::Widen(ownCaption.empty() ? std::string_view(action.caption) : ownCaption);
    const std::string shortCut = ShortCutText(action.shortCut);
    if (!shortCut.empty())
        text += L'\t' + platform::Widen(shortCut);
    return text;
}

platform::MenuHandle ActionList::BuildMenuBar(const ui::MenuSpec& spec) {
    platform::MenuHandle menu(::CreateMenu());
    AppendItems(menu.get(), spec);
    // Only the raw handle is kept for later updates; the caller owns the menu through the returned
    // object.
    menus_.push_back(menu.get());
    return menu;
}

platform::MenuHandle ActionList::BuildPopupMenu(const ui::MenuSpec& spec) {
    platform::MenuHandle menu(::CreatePopupMenu());
    AppendItems(menu.get(), spec);
    menus_.push_back(menu.get());
    return menu;
}

void ActionList::AppendItems(HMENU menu, const ui::MenuSpec& spec) {
    using Kind = ui::MenuItemSpec::Kind;
    for (const ui::MenuItemSpec& item : spec) {
        switch (item.kind) {
            case Kind::Separator:
                ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                break;
            case Kind::Submenu: {
                platform::MenuHandle submenu(::CreatePopupMenu());
                // Submenus are filled by recursion and are not listed in menus_, because SyncItems
                // reaches them through their parent.
                AppendItems(submenu.get(), item.items);
                // The parent menu owns the submenu from here on.
                ::AppendMenuW(menu, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(submenu.release()),
                              platform::Widen(item.caption).c_str());
                break;
            }
            case Kind::Action: {
                const ui::Action& action = table_.Get(item.actionName);
                const UINT flags = MF_STRING | (action.enabled ? MF_ENABLED : MF_GRAYED) |
                                   (action.checked ? MF_CHECKED : MF_UNCHECKED);
                ::AppendMenuW(menu, flags, static_cast<UINT_PTR>(table_.CommandIdOf(action)),
                              MenuItemText(action, item.caption).c_str());
                break;
            }
        }
    }
}

void ActionList::DetachMenu(HMENU menu) {
    Forget(menus_, menu);
}

void ActionList::SyncMenu(HMENU menu) const {
    SyncItems(menu, nullptr);
}

// With `only` null every item is brought up to date, otherwise just the items of that action. It
// is compared by address, so it must point into the table.
void ActionList::SyncItems(HMENU menu, const ui::Action* only) const {
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const auto index = static_cast<UINT>(position);
        // An entry that opens a submenu has no command id of its own, so it is followed instead of
        // looked up.
        if (const HMENU submenu = ::GetSubMenu(menu, position)) {
            SyncItems(submenu, only);
            continue;
        }
        const ui::Action* action = table_.FindById(static_cast<int>(::GetMenuItemID(menu, position)));
        if (action == nullptr || (only != nullptr && action != only))
            continue;
        // The caption is read back from the menu so that a caption given in the menu's
        // specification survives. The old shortcut is cut off and the current one added.
        const std::wstring text = MenuItemText(*action, platform::Narrow(CaptionPart(menu, index)));
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_STATE;
        // The structure wants a writable pointer because it also serves for reading; setting an
        // item only reads the text.
        info.dwTypeData = const_cast<wchar_t*>(text.c_str());
        info.fState = (action->enabled ? MFS_ENABLED : MFS_GRAYED) | (action->checked ? MFS_CHECKED : MFS_UNCHECKED);
        ::SetMenuItemInfoW(menu, index, TRUE, &info);
    }
}

std::vector<TBBUTTON> ActionList::BuildToolbarButtons(const std::vector<std::string>& names,
                                                      const std::function<int(std::string_view name)>& imageOf) const {
    std::vector<TBBUTTON> buttons;
    buttons.reserve(names.size());
    for (const std::string& name : names) {
        TBBUTTON button{};
        if (name == kSeparatorName) {
            button.fsStyle = BTNS_SEP;
        } else {
            const ui::Action& action = table_.Get(name);
            // Without an image function, or when it returns a negative index, the button is built
            // without an image.
            const int image = imageOf ? imageOf(name) : -1;
            button.iBitmap = image >= 0 ? image : I_IMAGENONE;
            button.idCommand = table_.CommandIdOf(action);
            button.fsState =
                static_cast<BYTE>((action.enabled ? TBSTATE_ENABLED : 0) | (action.checked ? TBSTATE_CHECKED : 0));
            button.fsStyle = BTNS_BUTTON;
            button.iString = -1;
        }
        buttons.push_back(button);
    }
    return buttons;
}

void ActionList::AttachToolbar(HWND toolbar) {
    // Dropped first so that attaching a toolbar twice does not list it twice.
    Forget(toolbars_, toolbar);
    toolbars_.push_back(toolbar);
}

void ActionList::DetachToolbar(HWND toolbar) {
    Forget(toolbars_, toolbar);
}

bool ActionList::FillToolTip(NMTTDISPINFOW& info) const {
    const ui::Action* action = table_.FindById(static_cast<int>(info.hdr.idFrom));
    if (action == nullptr)
        return false;
    // The index is the distance from the first action, so the found pointer must lie in the same
    // contiguous list that Actions returns.
    const auto index = static_cast<std::size_t>(action - table_.Actions().data());
    // The text stays in toolTips_ and is only lent to the control, whose structure asks for a
    // non-const pointer.
    info.lpszText = const_cast<wchar_t*>(toolTips_[index].c_str());
    info.hinst = nullptr;
    return true;
}

// The table is rebuilt only when stale, and the rebuild replaces the previous one. Callers should
// ask again for each use and not keep the handle across a change of shortcut.
HACCEL ActionList::Accelerators() {
    if (!acceleratorsStale_)
        return accelerators_.get();
    std::vector<ACCEL> entries;
    for (const ui::Action& action : table_.Actions()) {
        if (ui::VirtualKeyOf(action.shortCut) == 0)
            continue;
        ACCEL entry{};
        // FVIRTKEY makes the entry match a key code and not a character. Ctrl+S, for example,
        // becomes FVIRTKEY | FCONTROL with the key code of S.
        entry.fVirt = static_cast<BYTE>(FVIRTKEY | ((action.shortCut & ui::kShiftFlag) ? FSHIFT : 0) |
                                        ((action.shortCut & ui::kCtrlFlag) ? FCONTROL : 0) |
                                        ((action.shortCut & ui::kAltFlag) ? FALT : 0));
        entry.key = ui::VirtualKeyOf(action.shortCut);
        entry.cmd = static_cast<WORD>(table_.CommandIdOf(action));
        entries.push_back(entry);
    }
    // Windows cannot create a table without entries, so a list with no shortcuts gives null.
    accelerators_.reset(entries.empty() ? nullptr
                                        : ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size())));
    acceleratorsStale_ = false;
    return accelerators_.get();
}

void ActionList::SetEnabled(std::string_view name, bool enabled) {
    ui::Action& action = table_.Get(name);
    // An unchanged state returns early, which spares a walk through all the menus and toolbars.
    if (action.enabled == enabled)
        return;
    action.enabled = enabled;
    Refresh(action, false);
}

void ActionList::SetChecked(std::string_view name, bool checked) {
    ui::Action& action = table_.Get(name);
    if (action.checked == checked)
        return;
    action.checked = checked;
    Refresh(action, false);
}

// Changes only how the buttons look and leaves the action's checked state alone, so the next state
// change of that action sets the button back to what the table says.
void ActionList::SetButtonPressed(std::string_view name, bool pressed) const {
    const auto command = static_cast<WPARAM>(table_.CommandIdOf(name));
    for (const HWND toolbar : toolbars_)
        ::SendMessageW(toolbar, TB_CHECKBUTTON, command, MAKELPARAM(pressed ? TRUE : FALSE, 0));
}

void ActionList::SetShortCut(std::string_view name, ui::ShortCut shortCut) {
    ui::Action& action = table_.Get(name);
    if (action.shortCut == shortCut)
        return;
    action.shortCut = shortCut;
    acceleratorsStale_ = true;
    // Passing true limits the update to the menus, since toolbar buttons do not show the shortcut.
    Refresh(action, true);
}

void ActionList::Refresh(const ui::Action& action, bool textChanged) {
    // Menus destroyed with their window are dropped here.
    menus_.erase(std::remove_if(menus_.begin(), menus_.end(), [](HMENU menu) { return !::IsMenu(menu); }),
                 menus_.end());
    for (const HMENU menu : menus_)
        SyncItems(menu, &action);

    toolbars_.erase(std::remove_if(toolbars_.begin(), toolbars_.end(), [](HWND bar) { return !::IsWindow(bar); }),
                    toolbars_.end());
    // Comes after the clean-up above, so destroyed toolbars are dropped on this path as well.
    if (textChanged)
        return;
    const auto id = static_cast<WPARAM>(table_.CommandIdOf(action));
    for (const HWND toolbar : toolbars_) {
        ::SendMessageW(toolbar, TB_ENABLEBUTTON, id, MAKELPARAM(action.enabled ? TRUE : FALSE, 0));
        ::SendMessageW(toolbar, TB_CHECKBUTTON, id, MAKELPARAM(action.checked ? TRUE : FALSE, 0));
    }
}

}  // namespace quillon::uikit
