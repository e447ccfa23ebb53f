#pragma once
// The analysis commands: the error finder over the editor's text with its list under the editor (a double click
// goes to the finding's line), and the batch information window.

#include <windows.h>

#include "analysis/batch_infos_window.h"
#include "analysis/core/error_finder.h"
#include "analysis/error_list_panel.h"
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
    void OnDocumentReplaced() override;
    int LayoutBottom(int top, int width, int bottom) override;

    void ToolFindErrorsExecute();
    void SoftGetInfosExecute();

    const ErrorListPanel& ErrorsListBox() const { return errorsListBox_; }
    // Kept after an analysis: the list's double click reads it.
    const ErrorFinderResult& SyntaxeErrors() const { return syntaxeErrors_; }
    TwndBatchInfos& BatchInfosWindow() { return wndBatchInfos_; }

private:
    void ErrorsListBoxDblClick(int item);
    void ShowStatus(const std::string& cp1252);
    BatchDocument CurrentBatchDocument();

    host::FeatureHost& host_;
    ErrorListPanel errorsListBox_;
    ErrorFinderResult syntaxeErrors_;
    TwndBatchInfos wndBatchInfos_{[this] { return CurrentBatchDocument(); }};
};

}  // namespace quillon::analysis
