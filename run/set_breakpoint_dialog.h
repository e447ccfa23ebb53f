#pragma once
// TSetBkp: asks what a breakpoint does when the run reaches it: show the line, pause, list the variables or run
// code typed in the dialog. Modal; "&Poser ce point d'arrêt" ends it with 1, "&Annuler" (or Escape, or the close
// box) with 2.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "run/core/breakpoint.h"
#include "uikit/controls.h"
#include "uikit/dialog.h"

namespace quillon::run {

class TSetBkp : public uikit::Dialog {
public:
    // 30 pixels wider than first drawn: in Tahoma 8 points the question and the pause choice need that much.
    static constexpr int kClientWidth = 375;
    static constexpr int kClientHeight = 281;
    static constexpr int kHeaderHeight = 60;
    enum ControlId : int {
        kTitleId = 1000,  // bold "Poser un point d'arrêt ligne n"
        kQuestionId,      // "Que souhaitez vous faire lorsque ce point sera atteint ?"
        kShowLineId,      // the four choices, top to bottom
        kPauseId,
        kListVariablesId,
        kRunCodeId,
        kCodeId,               // the code to run, multi-line
        kPlaceId = IDOK,       // "&Poser ce point d'arrêt", result 1
        kCancelId = IDCANCEL,  // "&Annuler", result 2
    };

    // `line` is 0-based; `current`, when given, preselects that breakpoint's choice and code.
    TSetBkp(std::size_t line, const Breakpoint* current);

    // Shows the dialog modally: the breakpoint chosen, or nothing when cancelled.
    std::optional<Breakpoint> Ask(HWND owner);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    uikit::RadioGroup Choices() const;
    void UpdateCodeState();
    BreakpointAction ChosenAction() const;
    void PaintHeader(HDC dc) const;

    std::size_t line_;
    BreakpointAction initialAction_ = BreakpointAction::ShowLine;
    std::string initialCode_;
    std::optional<Breakpoint> chosen_;
    platform::FontHandle boldFont_;
};

// Asks what the breakpoint on `line` (0-based) does; `current` preselects an existing breakpoint's choice.
// Nothing when cancelled. The code is returned as CP1252 bytes, lines joined by CR LF.
std::optional<Breakpoint> AskBreakpoint(HWND owner, std::size_t line, const Breakpoint* current = nullptr);

}  // namespace quillon::run
