/*
 * Runs the error finder and the script check over the editor's text, lists their findings in a
 * panel under the editor and takes a double click there back to the line concerned. The error
 * finder, the script check and the label navigation share that one panel. listContent_ says whose
 * items it holds, so it must be set along with the matching results, and ErrorsListBoxDblClick
 * branches on it. Each Show of the panel is followed by a Relayout of the host, since LayoutBottom
 * answers differently for a shown and a hidden panel. The information window is separate: it asks
 * CurrentBatchDocument for its facts.
 */
#include "analysis/analysis_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/core/batch_infos.h"
#include "analysis/core/check_rules.h"
#include "analysis/core/check_texts.h"
#include "analysis/core/error_finder_texts.h"
#include "analysis/core/error_list_items.h"
#include "analysis/core/remaining_time.h"
#include "core/ui/prompts.h"
#include "documents/core/read_only.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"

namespace quillon::analysis {
namespace {

constexpr int kErrorListId = 101;
// The remaining time is shown at most this often: repainting the status bar for every line would slow the
// analysis of a large file more than the analysis itself.
constexpr DWORD kStatusRefreshMilliseconds = 100;

// clang-format off
const uikit::ActionRow<AnalysisCommands> kRows[] = {
    {"ToolFindErrors", "Recherche des e&rreurs", "Repère des éventuelles erreurs dans votre code", ui::kNoShortCut,
     "Assistants", &AnalysisCommands::ToolFindErrorsExecute},
    {"ToolCheckScript", "&Vérifier le script",
     "Repère les pièges classiques des fichiers Batch et indique leur correction",
     ui::MakeShortCut(VK_F7, ui::kShiftFlag), "Assistants", &AnalysisCommands::ToolCheckScriptExecute},
    {"SoftGetInfos", "Informations sur le Batch", "Affiche une fenêtre d'information", ui::kNoShortCut, "Programme",
     &AnalysisCommands::SoftGetInfosExecute},
};
// clang-format on

// The hourglass for the whole application while the analysis keeps the thread busy; the default arrow after it,
// on every path.
class WaitCursor {
public:
    // The shape set here lasts until the window under the pointer handles its next WM_SETCURSOR.
    // Both shapes are shared system cursors, so no handle has to be destroyed.
    WaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
    // A copy would put the arrow back at its own end while the analysis still runs.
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

AnalysisCommands::AnalysisCommands(host::FeatureHost& host) : host_(host) {}

void AnalysisCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<AnalysisCommands>(actions, *this, kRows);
    labelNavigation_.DeclareActions(actions);
}

bool AnalysisCommands::PreTranslateMessage(const MSG& message) {
    return labelNavigation_.PreTranslateMessage(message);
}

bool AnalysisCommands::OnEditorCtrlClick(int line, int column) {
    return labelNavigation_.OnCtrlClick(line, column);
}

bool AnalysisCommands::CreateWindows() {
    // The steps stop at the first window that fails to be created. The callbacks capture this,
    // which holds because the panel is a member and goes away with the object.
    if (!errorsListBox_.Create(host_.Owner(), kErrorListId, ::GetModuleHandleW(nullptr)))
        return false;
    errorsListBox_.onDoubleClick = [this](int item) { ErrorsListBoxDblClick(item); };
    errorsListBox_.onHeightChange = [this] { host_.Relayout(); };
    errorsListBox_.onHint = [this](const std::wstring& hint) { host_.ShowHint(hint); };
    return wndBatchInfos_.Create(host_.Owner()) && labelNavigation_.CreateWindows();
}

void AnalysisCommands::OnDocumentReplaced() {
    // The findings were about the text that goes away.
    if (!errorsListBox_.IsShown())
        return;
    errorsListBox_.Show(false);
    host_.Relayout();
}

int AnalysisCommands::LayoutBottom(int top, int width, int bottom) {
    if (!errorsListBox_.IsShown())
        return bottom;
    // The panel takes the lower part of the area and the returned value is the bottom left for the
    // editor. With top 0, bottom 600 and a panel height of 120 the panel starts at 480; with
    // bottom 100 the difference is -20, so it starts at 0 and is cut down to 100.
    const int panelTop = std::max(top, bottom - errorsListBox_.PanelHeight());
    ::MoveWindow(errorsListBox_.Handle(), 0, panelTop, width, bottom - panelTop, TRUE);
    return panelTop;
}

void AnalysisCommands::ShowStatus(const std::string& cp1252) {
    host_.ShowHint(platform::WidenAnsi(cp1252));
}

// Works on a copy of the lines, on the calling thread, and reports its progress through the
// callback given to FindErrors. An empty document returns before the list and the findings of a
// script check are touched.
void AnalysisCommands::ToolFindErrorsExecute() {
    const std::vector<std::string> lines = EditorLines(host_.Editor().Document());
    syntaxeErrors_.NtSyntaxFound = false;
    if (lines.empty())
        return;

    const WaitCursor hourglass;
    ShowStatus(AnalysisRunningStatus());
    // The old results go before the run starts, so an exception leaves an empty, hidden list
    // instead of items that point into results already replaced.
    syntaxeErrors_ = {};
    checkFindings_.clear();
    listContent_ = ListContent::Errors;
    errorsListBox_.Clear();
    errorsListBox_.Show(false);
    // The layout and the UpdateWindow after it repaint at once; otherwise the hidden panel could
    // stay on screen while the analysis keeps the thread busy.
    host_.Relayout();
    ::UpdateWindow(host_.Owner());

    const host::CurrentFile& file = host_.File();
    const std::string fileName = platform::NarrowAnsi(platform::ToWide(file.DisplayName()));
    const auto lineCount = static_cast<std::int32_t>(lines.size());
    const DWORD startTick = ::GetTickCount();
    DWORD shownTick = startTick;
    RemainingTimeEstimate estimate;
    int errorCount = 0;
    int warningCount = 0;
    // Captures by reference, so it reports the counts as they stand when it is called: the totals
    // after a full run, the last ones passed to the callback after an exception.
    const auto finish = [&] {
        ShowStatus(AnalysisFinishedStatus(AnalysisSummary(errorCount, warningCount, fileName)));
    };
    try {
        syntaxeErrors_ = FindErrors(lines, fileName, [&](std::int32_t lineIndex, const ErrorFinderResult& soFar) {
            // Taken on each call, ahead of the time test: syntaxeErrors_ is assigned once
            // FindErrors returns, so the failure path has no other source for the counts.
            errorCount = soFar.errorCount;
            warningCount = soFar.warningCount;
            const DWORD tick = ::GetTickCount();
            if (lineIndex > 0 && tick - shownTick < kStatusRefreshMilliseconds)
                return;
            shownTick = tick;
            ShowStatus(AnalysisProgressStatus(
                estimate.EstimateRemainingTime(lineCount, lineIndex, startTick, tick, ::GetTickCount())));
        });
        // The callback may have reported before the last findings were counted; the result holds
        // the final numbers.
        errorCount = syntaxeErrors_.errorCount;
        warningCount = syntaxeErrors_.warningCount;
        // NtSyntaxFound alone is enough to open the list, even with no entry in SyntaxeErrors.
        if (!syntaxeErrors_.SyntaxeErrors.empty() || syntaxeErrors_.NtSyntaxFound)
            ShowFindings(ErrorListItems(syntaxeErrors_), AnalysisSummary(errorCount, warningCount, fileName));
    } catch (...) {
        // The counts reached so far, then the application's handler.
        finish();
        throw;
    }
    finish();
}

// Does not touch listContent_: the caller sets it first, or a double click would look the item up
// in the wrong results.
void AnalysisCommands::ShowFindings(const std::vector<ErrorListItem>& items, const std::string& hint) {
    errorsListBox_.SetItems(items);
    errorsListBox_.SetHint(platform::WidenAnsi(hint));
    errorsListBox_.Show(true);
    host_.Relayout();
}

// Unlike the error finder, an empty document is not turned away: it goes through CheckScript too,
// and its outcome replaces the earlier findings.
void AnalysisCommands::ToolCheckScriptExecute() {
    const std::vector<std::string> lines = EditorLines(host_.Editor().Document());
    const WaitCursor hourglass;
    syntaxeErrors_ = {};
    errorsListBox_.Clear();
    checkFindings_ = CheckScript(lines);
    listContent_ = ListContent::Checks;
    const std::string summary = CheckSummary(checkFindings_.size());
    if (checkFindings_.empty()) {
        errorsListBox_.Show(false);
        host_.Relayout();
    } else {
        ShowFindings(CheckListItems(checkFindings_), summary);
    }
    ShowStatus(summary);
}

void AnalysisCommands::CheckFindingDblClick(int item) {
    // The item number serves directly as an index, so CheckListItems has to give one item per
    // finding, in the same order.
    if (item < 0 || static_cast<std::size_t>(item) >= checkFindings_.size())
        return;
    const CheckFinding& finding = checkFindings_[static_cast<std::size_t>(item)];
    GoToLine(finding.lineIndex + 1, true);
    if (finding.rule != CheckRule::CodePage)
        return;
    editor::BatchEditor& editor = host_.Editor();
    const auto line = static_cast<std::size_t>(finding.lineIndex);
    // The text may have been edited since the check, so the line may no longer exist. A read-only
    // file is not offered the conversion.
    if (line >= editor.Document().LineCount() || host_.File().ReadOnly())
        return;
    if (host_.Prompts().Message(ui::MessageKind::Confirmation, ConvertLineQuestion(finding.lineIndex),
                                ui::MessageButtons::YesNo) != ui::MessageAnswer::Yes)
        return;
    const std::string text = editor.Document().Line(line);
    // The selection covers the line's text without its break, so the replacement leaves the
    // neighbouring lines where they are.
    editor.SetSelection({{line, 0}, {line, text.size()}, false});
    editor.SetSelText(ConvertLineToOem(text));
    // The finding is settled: the list no longer offers it.
    checkFindings_.erase(checkFindings_.begin() + item);
    // The erase has invalidated the finding reference, so it must not be read from here on.
    // Filling the list again makes item numbers and indexes agree once more.
    if (checkFindings_.empty()) {
        errorsListBox_.Show(false);
        host_.Relayout();
    } else {
        ShowFindings(CheckListItems(checkFindings_), CheckSummary(checkFindings_.size()));
    }
}

void AnalysisCommands::ErrorsListBoxDblClick(int item) {
    if (listContent_ == ListContent::Checks) {
        CheckFindingDblClick(item);
        return;
    }
    // Jump targets are zero-based line numbers handed over by the label navigation; going to one
    // leaves the error mark as it was.
    if (listContent_ == ListContent::Jumps) {
        if (item >= 0 && static_cast<std::size_t>(item) < jumpLines_.size())
            GoToLine(jumpLines_[static_cast<std::size_t>(item)] + 1, false);
        return;
    }
    // An item number is not used as an index here: FindingOfItem translates it, and an item
    // without a finding does nothing.
    const auto finding = FindingOfItem(syntaxeErrors_, item);
    if (!finding)
        return;
    GoToLine(syntaxeErrors_.SyntaxeErrors[*finding].LineIndex + 1, true);
}

// Takes a line counted from 1. The focus moves only to a visible and enabled editor.
void AnalysisCommands::GoToLine(int line, bool markLine) {
    editor::BatchEditor& editor = host_.Editor();
    editor.SetCaret(line, 1);
    if (markLine)
        host_.SetErrorLine(line);
    if (::IsWindowVisible(editor.Handle()) && ::IsWindowEnabled(editor.Handle()))
        ::SetFocus(editor.Handle());
}

void AnalysisCommands::SoftGetInfosExecute() {
    wndBatchInfos_.ShowInfos();
}

BatchDocument AnalysisCommands::CurrentBatchDocument() {
    BatchDocument document;
    const host::CurrentFile& file = host_.File();
    document.fileName = platform::ToWide(file.DisplayName());
    document.untitled = file.IsUntitled();
    // A file found read-only is recorded as such; the window never clears the state.
    if (!document.untitled && platform::FileExists(file.Path()) &&
        documents::CheckReadOnly(platform::GetAttributes(file.Path())))
        host_.PreserveErrors(false);
    // Read after the check above, which may just have changed the state.
    document.readOnly = host_.File().ReadOnly();
    const document::Document& text = host_.Editor().Document();
    // An empty document still has one line, but is reported with 0 lines and 0 characters, the
    // defaults of BatchDocument.
    if (text.LineCount() == 1 && text.LineLength(0) == 0)
        return document;
    document.lineCount = static_cast<std::int64_t>(text.LineCount());
    std::int64_t lengthWithBreaks = 0;
    // Two characters are added for the break of each line, the last included, because
    // CharacterCount takes off two per line: "ab" and "c" give 4 + 3 = 7, then 7 - 2 * 2 = 3.
    for (std::size_t i = 0; i < text.LineCount(); ++i)
        lengthWithBreaks += static_cast<std::int64_t>(text.LineLength(i)) + 2;
    document.characterCount = CharacterCount(lengthWithBreaks, document.lineCount);
    return document;
}

}  // namespace quillon::analysis
