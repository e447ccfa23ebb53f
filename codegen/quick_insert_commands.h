#pragma once
// The quick inserts: the keyword toggles of the "Outils" toolbar (remark, echo, clear screen, variable, jump), whose
// buttons look pressed while the caret's line holds their keyword, and the label chooser of the jump toggle.

#include <windows.h>

#include "codegen/core/keyword_toggle.h"
#include "codegen/label_chooser.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::codegen {

class QuickInsertCommands : public host::Feature {
public:
    explicit QuickInsertCommands(host::FeatureHost& host) : host_(host) {}

    void DeclareActions(uikit::ActionList& actions) override;
    void LoadSettings() override;
    bool CreateWindows() override;
    void OnEditorStatusChange(unsigned changes) override;
    void OnEditorTextChange() override;
    bool OnCommand(int id, int notifyCode) override;
    bool PreTranslateMessage(const MSG& message) override;

    void ToolREMExecute() { Toggle(KeywordToggle::kRem); }
    void ToolEchoExecute() { Toggle(KeywordToggle::kEcho); }
    void ToolClsExecute() { Toggle(KeywordToggle::kCls); }
    void ToolVarExecute() { Toggle(KeywordToggle::kVar); }
    void ToolGotoExecute() { Toggle(KeywordToggle::kGoto); }

    // "SortLabels" as read at start-up, then as the configuration dialog's box was left (even when cancelled): it
    // holds for the rest of the session.
    void SetSortLabels(bool sort) { sortLabels_ = sort; }

private:
    void Toggle(KeywordToggle toggle);
    void OpenLabelChooser();
    void UpdateToggleButtons();

    host::FeatureHost& host_;
    uikit::ActionList* actions_ = nullptr;
    LabelChooser labelChooser_;
    bool sortLabels_ = false;
};

}  // namespace quillon::codegen
