#pragma once
// TCopyAssist: the copy wizard. Two folders and the xcopy options; "&Créer le code" hands the command line over.

#include <windows.h>

#include "core/ui/prompts.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"
#include "wizards/code_delivery.h"

namespace quillon::wizards {

class TCopyAssist : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 460;
    static constexpr int kClientHeight = 414;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kSourceId = 101;        // txtSrc
    static constexpr WORD kTargetId = 102;        // txtDest
    static constexpr WORD kBrowseSourceId = 103;  // Run1
    static constexpr WORD kBrowseTargetId = 104;  // Run2
    static constexpr WORD kXcopy32Id = 110;       // xcp, then check1 and Check2 to Check8 in order
    static constexpr WORD kFirstOptionId = 111;
    static constexpr WORD kCancelId = IDCANCEL;  // Button1
    static constexpr WORD kCreateId = IDOK;      // Button2

    TCopyAssist(ui::Prompts& prompts, CodeDelivery deliver) : prompts_(prompts), deliver_(std::move(deliver)) {
        AttachControl(kHeaderId, header_);
    }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void Browse(WORD field);

    ui::Prompts& prompts_;
    CodeDelivery deliver_;
    uikit::TKyrWizard header_;
};

}  // namespace quillon::wizards
