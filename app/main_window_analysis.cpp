// The main window's part of the error finder (the analysis of the editor's text, its list under the editor and the
// way from a finding to its line) and of the batch information window.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/core/batch_infos.h"
#include "analysis/core/error_finder.h"
#include "analysis/core/error_finder_texts.h"
#include "analysis/core/error_list_items.h"
#include "analysis/core/remaining_time.h"
#include "app/core/title.h"
#include "app/main_window.h"
#include "platform/files.h"
#include "platform/wide.h"

namespace quillon::app {
namespace {

constexpr int kErrorListId = 101;
// The remaining time is shown at most this often: repainting the status bar for every line would slow the
// analysis of a large file more than the analysis itself.
constexpr DWORD kStatusRefreshMilliseconds = 100;

// The hourglass for the whole application while the analysis keeps the thread busy; the default arrow after it,
// on every path.
class WaitCursor {
public:
    WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
};

// The editor's lines as the analysis reads them: a document made of one empty line holds no line at all.
std::vector<std::string> EditorLines(const document::Document& document) {
    std::vector<std::string> lines;
    if (document.LineCount() == 1 && document.LineLength(0) == 0)
        return lines;
    lines.reserve(document.LineCount());
    for (std::size_t i = 0; i < document.LineCount(); ++i)
        lines.push_back(document.Line(i));
    return lines;
}

}  // namespace

void TMain::DeclareAnalysisActions() {
    actions_.Add(ui::MakeAction("ToolFindErrors", "Recherche des e&rreurs",
                                "Repère des éventuelles erreurs dans votre code", ui::kNoShortCut, "Assistants", -1,
                                [this] { ToolFindErrorsExecute(); }));
    actions_.Add(ui::MakeAction("SoftGetInfos", "Informations sur le Batch", "Affiche une fenêtre d'information",
                                ui::kNoShortCut, "Programme", -1, [this] { SoftGetInfosExecute(); }));
}

bool TMain::CreateAnalysisWindows() {
    if (!errorsListBox_.Create(Handle(), kErrorListId, ::GetModuleHandleW(nullptr)))
        return false;
    errorsListBox_.onDoubleClick = [this](int item) { ErrorsListBoxDblClick(item); };
    errorsListBox_.onHeightChange = [this] { Layout(); };
    errorsListBox_.onHint = [this](const std::wstring& hint) { statusBar_.SetText(StatusBar::kHintPanel, hint); };
    return wndBatchInfos_.Create(Handle());
}

void TMain::ToolFindErrorsExecute() {
    const std::vector<std::string> lines = EditorLines(editor_.Document());
    syntaxeErrors_.NtSyntaxFound = false;
    if (lines.empty())
        return;

    const WaitCursor hourglass;
    const auto showStatus = [this](const std::string& cp1252) {
        statusBar_.SetText(StatusBar::kHintPanel, platform::WidenAnsi(cp1252));
        // Nothing else is dispatched during the scan: the bar is painted now or not at all.
        ::UpdateWindow(statusBar_.Handle());
    };
    showStatus(analysis::AnalysisRunningStatus());
    syntaxeErrors_ = {};
    errorsListBox_.Clear();
    errorsListBox_.Show(false);
    Layout();
    ::UpdateWindow(Handle());

    const std::string fileName = platform::NarrowAnsi(currentFileName_);
    const auto lineCount = static_cast<std::int32_t>(lines.size());
    const DWORD startTick = ::GetTickCount();
    DWORD shownTick = startTick;
    analysis::RemainingTimeEstimate estimate;
    int errorCount = 0;
    int warningCount = 0;
    const auto finish = [&] {
        showStatus(analysis::AnalysisFinishedStatus(analysis::AnalysisSummary(errorCount, warningCount, fileName)));
    };
    try {
        syntaxeErrors_ = analysis::FindErrors(
            lines, fileName, [&](std::int32_t lineIndex, const analysis::ErrorFinderResult& soFar) {
                errorCount = soFar.errorCount;
                warningCount = soFar.warningCount;
                const DWORD tick = ::GetTickCount();
                if (lineIndex > 0 && tick - shownTick < kStatusRefreshMilliseconds)
                    return;
                shownTick = tick;
                showStatus(analysis::AnalysisProgressStatus(
                    estimate.EstimateRemainingTime(lineCount, lineIndex, startTick, tick, ::GetTickCount())));
            });
        errorCount = syntaxeErrors_.errorCount;
        warningCount = syntaxeErrors_.warningCount;
        if (!syntaxeErrors_.SyntaxeErrors.empty() || syntaxeErrors_.NtSyntaxFound) {
            errorsListBox_.SetItems(analysis::ErrorListItems(syntaxeErrors_));
            errorsListBox_.SetHint(platform::WidenAnsi(analysis::AnalysisSummary(errorCount, warningCount, fileName)));
            errorsListBox_.Show(true);
            Layout();
        }
    } catch (...) {
        // The counts reached so far, then the application's handler.
        finish();
        throw;
    }
    finish();
}

void TMain::ErrorsListBoxDblClick(int item) {
    const auto finding = analysis::FindingOfItem(syntaxeErrors_, item);
    if (!finding)
        return;
    const int line = syntaxeErrors_.SyntaxeErrors[*finding].LineIndex + 1;
    editor_.SetCaret(line, 1);
    SetErrorLine(line);
    if (::IsWindowVisible(editor_.Handle()) && ::IsWindowEnabled(editor_.Handle()))
        ::SetFocus(editor_.Handle());
}

void TMain::HideErrorList() {
    if (!errorsListBox_.IsShown())
        return;
    errorsListBox_.Show(false);
    Layout();
}

int TMain::LayoutErrorList(int top, int width, int bottom) {
    if (!errorsListBox_.IsShown())
        return bottom;
    const int panelTop = std::max(top, bottom - errorsListBox_.PanelHeight());
    ::MoveWindow(errorsListBox_.Handle(), 0, panelTop, width, bottom - panelTop, TRUE);
    return panelTop;
}

void TMain::SoftGetInfosExecute() {
    wndBatchInfos_.ShowInfos();
}

analysis::BatchDocument TMain::CurrentBatchDocument() {
    analysis::BatchDocument document;
    document.fileName = currentFileName_;
    document.untitled = currentFileName_ == std::wstring(kUntitledName.begin(), kUntitledName.end());
    // A file found read-only is recorded as such; the window never clears the state.
    if (!document.untitled && platform::FileExists(currentFileName_) && CheckReadOnly(currentFileName_))
        PreserveErrors(currentFileName_, false);
    document.readOnly = currentFileReadOnly_;
    const document::Document& text = editor_.Document();
    if (text.LineCount() == 1 && text.LineLength(0) == 0)
        return document;
    document.lineCount = static_cast<std::int64_t>(text.LineCount());
    std::int64_t lengthWithBreaks = 0;
    for (std::size_t i = 0; i < text.LineCount(); ++i)
        lengthWithBreaks += static_cast<std::int64_t>(text.LineLength(i)) + 2;
    document.characterCount = analysis::CharacterCount(lengthWithBreaks, document.lineCount);
    return document;
}

bool TMain::PreTranslateAnalysisMessage(MSG& message) {
    // The information window is modeless: its keys (Tab, Enter, Escape) need the dialog manager.
    const HWND infos = wndBatchInfos_.Handle();
    return infos != nullptr && ::IsWindowVisible(infos) && ::IsDialogMessageW(infos, &message);
}

}  // namespace quillon::app
