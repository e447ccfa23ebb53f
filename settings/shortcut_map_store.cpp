#include "settings/shortcut_map_store.h"

#include "platform/registry.h"
#include "uikit/key_names.h"

namespace quillon::settings {

using platform::RegistryKey;

ShortcutMapStore::ShortcutMapStore(std::string settingsKeyPath, HKEY root)
    : keyPath_(std::move(settingsKeyPath) + "\\" + kShortcutsSubkey), root_(root) {}

void ShortcutMapStore::LoadAndApply(uikit::ActionList& actions) const {
    std::optional<RegistryKey> key;
    try {
        key = RegistryKey::TryOpen(root_, keyPath_);
    } catch (const platform::RegistryError&) {
        return;  // a key that cannot be read is no stored shortcut: the commands keep their own
    }
    if (!key)
        return;
    for (const ui::Action& action : actions.Table().Actions()) {
        // A value of another type is no shortcut text: the command keeps its own.
        std::optional<std::string> text;
        try {
            text = key->TryReadString(action.name);
        } catch (const platform::RegistryError&) {
            continue;
        }
        if (text)
            actions.SetShortCut(action.name, uikit::ParseShortCutText(*text));
    }
}

void ShortcutMapStore::Save(const uikit::ActionList& actions) const {
    RegistryKey key = RegistryKey::Create(root_, keyPath_);
    for (const ui::Action& action : actions.Table().Actions())
        key.WriteString(action.name, uikit::ShortCutText(action.shortCut));
}

}  // namespace quillon::settings
