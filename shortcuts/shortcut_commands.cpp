#include "shortcuts/shortcut_commands.h"

#include <vector>

#include "host/feature_host.h"
#include "uikit/action_rows.h"

namespace quillon::shortcuts {
namespace {

using Row = uikit::ActionRow<ShortcutCommands>;

const Row kRows[] = {
    {"SoftEditBindings", "Editer les &raccourcis", "Edite les raccourcis de l'application", ui::kNoShortCut,
     "Programme", &ShortcutCommands::SoftEditBindingsExecute},
};

// Puts the hourglass up for a step and takes it down on every path.
class WaitCursor {
public:
    WaitCursor() : previous_(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(previous_); }

private:
    HCURSOR previous_;
};

}  // namespace

void ShortcutCommands::DeclareActions(uikit::ActionList& actions) {
    actions_ = &actions;
    uikit::DeclareActions<ShortcutCommands>(actions, *this, kRows);
}

void ShortcutCommands::SoftEditBindingsExecute() {
    // Taken now, not when the window was built: commands added since are there too.
    std::vector<ShortcutEntry> entries = EntriesOf(actions_->Table());
    EditShortcutMap(host_.Owner(), entries, options_);
    const WaitCursor wait;
    for (const ShortcutEntry& entry : entries) {
        if (actions_->Get(entry.actionName).shortCut != entry.keyBinding)
            actions_->SetShortCut(entry.actionName, entry.keyBinding);
    }
}

}  // namespace quillon::shortcuts
