#pragma once
// TwndConvert, the short name converter: a long path typed or browsed for, its 8.3 form shown and copied to the
// clipboard. The two fields keep their text from one opening to the next, in the caller's ShortNameFields.

#include <windows.h>

#include <string>

#include "uikit/dialog.h"
#include "uikit/kyr_group_box.h"
#include "uikit/kyr_wizard.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::wizards {

struct ShortNameFields {
    std::wstring source;  // txtSrc
    std::wstring result;  // txtDest
};

class TwndConvert : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 430;
    static constexpr int kClientHeight = 345;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kSourceId = 101;   // txtSrc
    static constexpr WORD kBrowseId = 102;   // Button1
    static constexpr WORD kConvertId = 103;  // Button4
    static constexpr WORD kResultId = 104;   // txtDest
    static constexpr WORD kCopyId = 105;     // Button2
    static constexpr WORD kCloseId = IDOK;   // Button3, the default button

    TwndConvert(ui::Prompts& prompts, ShortNameFields& fields);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    HWND Control(int id) const;
    void Browse();
    void Convert();
    void Copy();
    void KeepFields();

    ui::Prompts& prompts_;
    ShortNameFields& fields_;
    uikit::TKyrWizard header_;
    uikit::TKyrGroupBox sourceBox_;
    uikit::TKyrGroupBox resultBox_;
};

void ShowShortNameConverter(HWND owner, ui::Prompts& prompts, ShortNameFields& fields);

}  // namespace quillon::wizards
