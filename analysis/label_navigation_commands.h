#pragma once
// Label navigation in the editor: F12 or Ctrl+click on a jump goes to its label, Maj+F12 lists the jumps to the
// label under the caret in the findings list, and "Aller au label..." picks a label from a filtered list.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/core/error_list_items.h"
#include "analysis/label_finder_box.h"

namespace quillon::host {
class FeatureHost;
}
namespace quillon::uikit {
class ActionList;
}

namespace quillon::analysis {

class LabelNavigationCommands {
public:
    // Shows items in the findings list; a double click on item i goes to lines[i] (0-based).
    using ShowList = std::function<
        void(const std::vector<ErrorListItem>& items, std::vector<std::int32_t> lines, const std::string& hint)>;

    LabelNavigationCommands(host::FeatureHost& host, ShowList showList);

    void DeclareActions(uikit::ActionList& actions);
    bool CreateWindows();
    bool PreTranslateMessage(const MSG& message);
    // A Ctrl+click at the 1-based place: true when it was on a jump, which it followed.
    bool OnCtrlClick(int line, int column);

    void FindLabelDeclarationExecute();
    void FindLabelJumpsExecute();
    void FindGotoLabelExecute();

    LabelFinderBox& Box() { return box_; }

private:
    bool GoToTargetAt(int line, int column);
    void ShowStatus(const std::string& cp1252);

    host::FeatureHost& host_;
    ShowList showList_;
    LabelFinderBox box_;
};

}  // namespace quillon::analysis
