#pragma once
// TChoiceWiz: the keyboard input wizard. A prompt, its answer keys and the CHOICE options; "&Ok" checks them and
// hands the CHOICE code over.

#include <windows.h>

#include "core/ui/prompts.h"
#include "platform/unique_handle.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"
#include "wizards/accent_typing.h"
#include "wizards/code_delivery.h"

namespace quillon::wizards {

class TChoiceWiz : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 460;
    static constexpr int kClientHeight = 414;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kQuestionId = 101;    // txtQuestion
    static constexpr WORD kKeysId = 102;        // text1
    static constexpr WORD kHideKeysId = 103;    // check1
    static constexpr WORD kCaseId = 104;        // Check2
    static constexpr WORD kTimeoutId = 105;     // Check3
    static constexpr WORD kDefaultKeyId = 106;  // txtTch
    static constexpr WORD kDelayId = 107;       // txtTm
    static constexpr WORD kReplaceId = 108;
    static constexpr WORD kOkId = IDOK;          // Button1
    static constexpr WORD kCancelId = IDCANCEL;  // Button2

    // `replaceAccents` is the box's state from the last opening; ReplaceAccents() its state at the close.
    TChoiceWiz(ui::Prompts& prompts, bool replaceAccents, CodeDelivery deliver)
        : prompts_(prompts), replaceAccents_(replaceAccents), deliver_(std::move(deliver)) {
        AttachControl(kHeaderId, header_);
    }

    bool ReplaceAccents() const { return replaceAccents_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void EnableTimeoutFields();

    ui::Prompts& prompts_;
    bool replaceAccents_;
    CodeDelivery deliver_;
    uikit::TKyrWizard header_;
    AccentTyping accents_;
    platform::FontHandle questionFont_;
    platform::FontHandle boldFont_;
};

}  // namespace quillon::wizards
