#pragma once
// TfrmNewBatch, the new batch wizard: the choices of the skeleton of a new batch file. Its fields keep their values
// from one opening to the next in the caller's NewBatchForm, apart from the colour lists, which start on black and
// white at every opening.

#include <windows.h>

#include <optional>

#include "uikit/dialog.h"
#include "uikit/kyr_group_box.h"
#include "uikit/kyr_wizard.h"
#include "wizards/core/new_batch_skeleton.h"

namespace quillon::wizards {

struct NewBatchForm {
    NewBatchChoices choices;
    // What the compatibility and the NT box last enabled.
    bool ntBoxEnabled = true;
    bool ntFieldsEnabled = true;
};

class TfrmNewBatch : public uikit::Dialog {
public:
    static constexpr int kClientWidth = 470;
    static constexpr int kClientHeight = 447;
    static constexpr WORD kHeaderId = 100;
    static constexpr WORD kEchoOffId = 101;      // CheckBox1
    static constexpr WORD kClearScreenId = 102;  // CheckBox2
    static constexpr WORD kRemarksId = 103;      // txtRemarks
    static constexpr WORD kAllVersionsId = 104;  // RadioButton1
    static constexpr WORD kWindowsNtId = 105;    // RadioButton2
    static constexpr WORD kWindows9xId = 106;    // RadioButton3
    static constexpr WORD kNtOptionsId = 107;    // CheckBox3
    static constexpr WORD kTitleId = 108;        // Edit1
    static constexpr WORD kBackgroundId = 109;   // ComboBox1
    static constexpr WORD kForegroundId = 110;   // ComboBox2
    static constexpr WORD kCreateId = IDOK;      // Button1 "&Créer"
    static constexpr WORD kCancelId = IDCANCEL;  // Button2 "&Annuler"

    explicit TfrmNewBatch(NewBatchForm& form);

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    HWND Control(int id) const;
    void EnableNtBox(bool enabled);
    void EnableNtFields(bool enabled);
    void KeepForm();

    NewBatchForm& form_;
    uikit::TKyrWizard header_;
    uikit::TKyrGroupBox generalBox_;
    uikit::TKyrGroupBox ntBox_;
};

// The choices once "&Créer" is pressed, nothing when the wizard is cancelled; `form` keeps the fields either way.
std::optional<NewBatchChoices> AskNewBatchChoices(HWND owner, NewBatchForm& form);

}  // namespace quillon::wizards
