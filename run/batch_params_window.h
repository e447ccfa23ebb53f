#pragma once
// The parameters window: the text appended to the command line of the runs, so that the batch receives it in %1 to
// %9. It is stored under the settings key as soon as it is applied.

#include <windows.h>

#include <string>

#include "settings/settings_store.h"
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

    explicit TwndBatchParams(settings::SettingsStore& settings) : settings_(settings) {}

    // The parameters as stored: read when the window is shown, replaced when "&Appliquer" is pressed (UTF-8).
    const std::string& Parameters() const { return parameters_; }

protected:
    uikit::DialogTemplate BuildTemplate() const override;
    bool OnInit() override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void PlaceControls();

    settings::SettingsStore& settings_;
    std::string parameters_;
    uikit::TKyrWizard header_;
    platform::FontHandle boldFont_;
};

}  // namespace quillon::run
