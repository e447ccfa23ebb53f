#pragma once
// TLinesTest: the window that runs a line or a block of lines of the document. It writes those lines to
// "temp.bat" in the temporary folder and has its host run it with the window's own parameters. It is shown modally
// each time, but keeps the state of its controls from one use to the next, as a window created once would.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ui/prompts.h"
#include "platform/unique_handle.h"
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

    TLinesTest(ui::Prompts& prompts, LinesTestHost host);

    // The "NoEcho" setting: the check box.
    bool NoEcho() const;
    void SetNoEcho(bool noEcho);
    // The "RunLineParam" setting: the parameters box, UTF-8.
    std::string Parameters() const;
    void SetParameters(const std::string& utf8);

protected:
    uikit::DialogTemplate BuildTemplate() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void PlaceControls();
    void ApplyFont();
    void RestoreState();
    void KeepState();
    bool BlockSelected() const;

    void FormShow();
    void RadioGroupClick();
    void Edit1Change();
    void Button1Click();

    ui::Prompts& prompts_;
    LinesTestHost host_;
    uikit::TKyrWizard header_;
    platform::FontHandle font_;
    bool running_ = false;

    // The controls' state while the window is closed.
    bool block_ = false;
    std::wstring endText_;
    bool noEcho_ = false;
    std::wstring parameters_;
};

}  // namespace quillon::run
