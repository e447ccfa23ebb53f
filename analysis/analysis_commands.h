#pragma once
// The analysis commands: the error finder over the editor's text with its list under the editor (a double click
// goes to the finding's line), and the batch information window.

#include <windows.h>

#include "analysis/batch_infos_window.h"
#include "analysis/core/check_finding.h"
#include "analysis/core/error_finder.h"
#include "analysis/error_list_panel.h"
#include "analysis/label_navigation_commands.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::analysis {

class AnalysisCommands : public host::Feature {
public:
    explicit AnalysisCommands(host::FeatureHost& host);

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    bool PreTranslateMessage(const MSG& message) override;
    bool OnEditorCtrlClick(int line, int column) override;
    void OnDocumentReplaced() override;
    int LayoutBottom(int top, int width, int bottom) override;

    void ToolFindErrorsExecute();
    void ToolCheckScriptExecute();
    void SoftGetInfosExecute();

    const ErrorListPanel& ErrorsListBox() const { return errorsListBox_; }
    // Kept after an analysis: the list's double click reads it.
    const ErrorFinderResult& SyntaxeErrors() const { return syntaxeErrors_; }
    const std::vector<CheckFinding>& CheckFindings() const { return checkFindings_; }
    TwndBatchInfos& BatchInfosWindow() { return wndBatchInfos_; }
    LabelNavigationCommands& LabelNavigation() { return labelNavigation_; }

private:
    void ErrorsListBoxDblClick(int item);
    void CheckFindingDblClick(int item);
    void GoToLine(int line, bool markLine);
    void ShowFindings(const std::vector<ErrorListItem>& items, const std::string& hint);
    void ShowStatus(const std::string& cp1252);
    BatchDocument CurrentBatchDocument();

    host::FeatureHost& host_;
    ErrorListPanel errorsListBox_;
    ErrorFinderResult syntaxeErrors_;
    std::vector<CheckFinding> checkFindings_;
    // What the list shows, so that a double click reads the right findings.
    enum class ListContent { Errors, Checks, Jumps };
    ListContent listContent_ = ListContent::Errors;
    std::vector<std::int32_t> jumpLines_;
    LabelNavigationCommands labelNavigation_{
        host_,
        [this](const std::vector<ErrorListItem>& items, std::vector<std::int32_t> lines, const std::string& hint) {
            jumpLines_ = std::move(lines);
            listContent_ = ListContent::Jumps;
            ShowFindings(items, hint);
        }};
    TwndBatchInfos wndBatchInfos_{[this] { return CurrentBatchDocument(); }};
};

}  // namespace quillon::analysis
