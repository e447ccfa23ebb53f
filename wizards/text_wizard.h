#pragma once
// TfrmText: the text display wizard, a window that does not block the main one. The text typed, pasted or loaded
// stays while the program runs: closing only hides the window.

#include <windows.h>

#include "core/ui/prompts.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"
#include "wizards/code_delivery.h"

namespace quillon::wizards {

class TfrmText : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 528;
    static constexpr int kClientHeight = 440;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kMemoId = 101;
    static constexpr WORD kOpenId = 102;         // Button1
    static constexpr WORD kToOemId = 103;        // Button2
    static constexpr WORD kToAnsiId = 104;       // B2
    static constexpr WORD kGenerateId = IDOK;    // Button3
    static constexpr WORD kCancelId = IDCANCEL;  // Button4

    TfrmText(ui::Prompts& prompts, CodeDelivery deliver) : prompts_(prompts), deliver_(std::move(deliver)) {
        AttachControl(kHeaderId, header_);
    }

    // Creates the window on the first call, then shows it again with its text.
    void Show(HWND owner);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void LoadTextFile();
    void Convert(bool toOem);
    void SetGenerateDefault(bool isDefault);
    std::string MemoText() const;

    ui::Prompts& prompts_;
    CodeDelivery deliver_;
    uikit::TKyrWizard header_;
    platform::FontHandle memoFont_;
};

}  // namespace quillon::wizards
