#pragma once
// TLinesTest: the window that runs a line or a block of lines of the document. "&Ok" writes those lines to
// "temp.bat" in the temporary folder and has its host run it with the window's own parameters, while the window
// stays open; the window closes once the run has ended. It is shown modally each time, and its controls keep
// their state from one use to the next, as a window created once would: RunLinesTest takes that state and gives
// it back.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/prompts.h"
#include "platform/unique_handle.h"
#include "uikit/controls.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"

namespace quillon::run {

// What the window needs of the editor and of the run machinery; the main window fills it.
struct LinesTestHost {
    std::function<int()> caretLine;                   // 1-based
    std::function<std::vector<std::string>()> lines;  // the editor's lines, CP1252
    std::function<std::wstring()> tempFolder;         // no trailing backslash
    // Starts the command line in `folder` and returns when the run has ended.
    std::function<void(const std::wstring& commandLine, const std::wstring& folder)> run;
};

// What the controls hold between two uses (texts UTF-8). The start box is not kept: it shows the caret's line.
// The caller keeps it; "NoEcho" and "RunLineParam" store two of its fields.
struct LinesTestState {
    bool block = false;  // "&Bloc" rather than "&Ligne"
    std::string end;     // "Ligne de &fin"
    bool noEcho = false;
    std::string parameters;
};

struct LinesTestResult {
    LinesTestState state;  // as the controls were when the window closed, however it closed
    bool ran = false;      // closed by "&Ok" once its run had ended
};

// Shows the window over `owner`, its controls as `state` says and its start box at the caret's line.
LinesTestResult RunLinesTest(HWND owner, ui::Prompts& prompts, const LinesTestHost& host, const LinesTestState& state);

class TLinesTest : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 345;
    static constexpr int kClientHeight = 207;
    static constexpr int kHeaderHeight = 53;
    enum ControlId : int {
        kHeader = 100,
        kRadioGroup,   // "Tester"
        kLineRadio,    // "&Ligne", item 0
        kBlockRadio,   // "&Bloc", item 1
        kStartLabel,   // "Ligne de &début :"
        kEdit1,        // start
        kEndLabel,     // "Ligne de &fin :"
        kEdit2,        // end
        kCheckBox,     // "Désactiver l'&écho local pour le test"
        kParamsLabel,  // "Paramètre(s) :"
        kEdit3,        // parameters
        kSeparator,
        kOkButton = IDOK,          // "&Ok", Button1
        kCancelButton = IDCANCEL,  // "&Annuler", Button2
    };

    TLinesTest(ui::Prompts& prompts, LinesTestHost host, LinesTestState state = {});

    // As given, then as the controls were when the window last closed.
    const LinesTestState& State() const { return state_; }


protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void ApplyFont();
    void RestoreState();
    void KeepState();
    bool BlockSelected() const;
    uikit::CheckBox NoEchoBox() const { return uikit::CheckBox(Item(kCheckBox)); }

    void FormShow();
    void RadioGroupClick();
    void Edit1Change();
    void Button1Click();

    ui::Prompts& prompts_;
    LinesTestHost host_;
    LinesTestState state_;
    uikit::TKyrWizard header_;
    platform::FontHandle font_;
    bool running_ = false;
};

}  // namespace quillon::run
