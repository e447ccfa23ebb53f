#pragma once
// The run and debugging commands: tests of the current file, of the saved file, of the selection and of a range of
// lines, the line-by-line run, the interpreter's step-by-step mode with its notice from KyrQl60, the variable
// inspector, the parameters, the console and the Run box, and the breakpoints kept with the document. Each run
// waits for its process through the host's launcher while the window stays usable.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/feature.h"
#include "run/batch_params_window.h"
#include "run/breakpoint_marks.h"
#include "run/core/auto_pause_footer.h"
#include "run/core/wrapper_path.h"
#include "run/lines_test_window.h"
#include "run/owned_wrapper.h"
#include "run/vars_window.h"
#include "sharedlib/kyrql60.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::run {

class RunCommands : public host::Feature {
public:
    explicit RunCommands(host::FeatureHost& host);

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    void OnFirstShow() override;
    void LoadSettings() override;
    void SaveSettings() override;
    void OnGutterClick(int line) override;
    void OnDocumentReplaced() override;
    // Writing the document's file while a test of the saved file runs it asks first.
    bool MayWriteDocument(const std::filesystem::path& path) override;

    // The step-by-step notice goes through `dialog`, the library's KyrMessageDlg in the program.
    using KyrMessageDialog = std::function<KyrMsgInfoOut(HWND owner, const KyrMsgInfoIn& info)>;
    void SetKyrMessageDialog(KyrMessageDialog dialog) { kyrMessageDialog_ = std::move(dialog); }
    // "Minimize" as read at start-up, then as the configuration dialog's box was left (even when cancelled): it
    // holds for the rest of the session.
    void SetMinimizeForRun(bool minimize) { minimizeForRun_ = minimize; }

    void SoftTestCurrent();
    void SoftTestSaved();
    void SoftSetParams();
    void SoftCon();
    void SoftRunDialog();
    void SoftStepByStepExecute();
    void SoftLineToLineExecute();
    void SoftTestSelExecute();
    void SoftTestLineExecute();
    void SoftVarsToolsExecute();
    // Arms the placing mode: the next gutter click asks what the breakpoint does. Outside that mode a click on a
    // breakpoint's mark removes it.
    void SoftSetBkpExecute();

    BreakpointMarks& Breakpoints() { return breakpoints_; }
    // The parameters of test runs, UTF-8 as stored.
    const std::string& BatchParameters() const { return batchParameters_; }
    // The range window's controls between two uses; "NoEcho" and "RunLineParam" keep two of them across runs.
    const LinesTestState& LinesTestControls() const { return linesTest_; }
    TwndVars& VarsWindow() { return wndVars_; }

private:
    // Creates this run's own wrapper at the chosen place, warning first when it is not beside the document, and
    // falls back to the temporary folder when the document's folder refuses it. The wrapper goes when the returned
    // object does, at the end of the run.
    OwnedWrapper WriteWrapper(const WrapperPathChoice& choice,
                              std::u16string_view fallbackName,
                              const std::string& bytes);
    // False when the user declines to save the current document while a console runs that very file: the
    // interpreter reads a batch from its byte offset in the file, so a save would run the rest of the new text.
    WrapperPathChoice WrapperPathFor(std::u16string_view fallbackName) const;
    AutoPause AutoPauseSetting();
    void RunWithMinimize(const std::wstring& commandLine, const std::wstring& folder);
    void Run(const std::wstring& commandLine, const std::wstring& folder);
    LinesTestHost MakeLinesTestHost();

    host::FeatureHost& host_;
    uikit::ActionList* actions_ = nullptr;
    std::wstring comSpecPath_;
    std::string batchParameters_;
    bool minimizeForRun_ = false;
    KyrMessageDialog kyrMessageDialog_;
    BreakpointMarks breakpoints_;
    LinesTestState linesTest_;
    TwndVars wndVars_;
    // The files that tests of the saved file are running now, one entry per waiting run.
    std::vector<std::filesystem::path> filesRunning_;
};

}  // namespace quillon::run
