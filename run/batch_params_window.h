#pragma once
// TwndBatchParams, the parameters window: the text appended to the command line of the runs, so that the batch
// receives it in %1 to %9. AskBatchParameters shows it; its caller keeps the text and stores it.

#include <windows.h>

#include <optional>
#include <string>

#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"

namespace quillon::run {

class TwndBatchParams : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 463;
    static constexpr int kClientHeight = 294;
    static constexpr int kHeaderHeight = 57;
    static constexpr WORD kEditId = 101;         // Edit1
    static constexpr WORD kApplyId = IDOK;       // "&Appliquer", Button1
    static constexpr WORD kCancelId = IDCANCEL;  // "A&nnuler", Button2
    static constexpr WORD kHeaderId = 100;

    // `parameters` (UTF-8) fills the box; Parameters() is the box's text once "&Appliquer" is pressed.
    explicit TwndBatchParams(std::string parameters);

    const std::string& Parameters() const { return parameters_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    std::string parameters_;
    uikit::TKyrWizard header_;
    platform::FontHandle boldFont_;
};

// Shows the parameters window with `current` (UTF-8): the parameters applied, or nothing when it is cancelled.
std::optional<std::string> AskBatchParameters(HWND owner, const std::string& current);

}  // namespace quillon::run
