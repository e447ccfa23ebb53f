#pragma once
// TComponentsList, "Composants externes installés": the installed components by name, to use one (double click or
// "&Utiliser": its text typed at the caret, then the window closes) or to read its information. Not modal; the
// folder is scanned every time the window is shown.

#include <windows.h>

#include <vector>

#include "components/component_services.h"
#include "uikit/dialog.h"
#include "uikit/kyr_wizard.h"

namespace quillon::components {

class TComponentsList : public uikit::Dialog {
public:
    static constexpr int kHeaderId = 100;
    static constexpr int kLabelId = 101;
    static constexpr int kListId = 102;
    static constexpr int kInformationId = 103;  // Button3
    static constexpr int kUseId = 104;          // Button2
    static constexpr int kCloseId = IDCANCEL;   // Button1

    explicit TComponentsList(ComponentServices& services);

    // Scans the folder again and fills the list.
    void Refresh();
    const std::vector<InstalledComponent>& Components() const { return components_; }

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void UseSelected();
    void ShowInformation();
    void DrawRow(const DRAWITEMSTRUCT& item) const;

    ComponentServices& services_;
    uikit::TKyrWizard header_;
    std::vector<InstalledComponent> components_;
};

}  // namespace quillon::components
