#pragma once
// "Editer les &raccourcis": the shortcut editor over every command of the window, opened on the window's own
// action list so that the commands of every feature appear. The new shortcuts take effect at once in the menus and
// the accelerators; the window writes them back with the rest of its shortcuts when it goes.

#include "host/feature.h"
#include "shortcuts/shortcut_map_form.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::shortcuts {

class ShortcutCommands : public host::Feature {
public:
    explicit ShortcutCommands(host::FeatureHost& host, MapOptions options = {}) : host_(host), options_(options) {}

    void DeclareActions(uikit::ActionList& actions) override;

    void SoftEditBindingsExecute();

private:
    host::FeatureHost& host_;
    MapOptions options_;
    uikit::ActionList* actions_ = nullptr;
};

}  // namespace quillon::shortcuts
