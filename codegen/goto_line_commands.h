#pragma once
// The go-to-line field of the "C&hercher" menu: the number typed there moves the caret to that line.

#include <windows.h>

#include <string>

#include "codegen/goto_line_box.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class GotoLineCommands : public host::Feature {
public:
    explicit GotoLineCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(const MSG& message) override;

    // Opens the field where the menu item was last seen, or at the top of the editor.
    void FindGotoLineExecute();
    // What Enter in the field does with `typed`.
    void AcceptText(const std::wstring& typed);

    GotoLineBox& Box() { return box_; }

private:
    host::FeatureHost& host_;
    int commandId_ = 0;
    // The menu item's place on the screen while its menu showed it; the field opens there.
    RECT itemRect_{};
    bool itemRectKnown_ = false;
    GotoLineBox box_;
};

}  // namespace quillon::codegen
