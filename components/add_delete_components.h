#pragma once
// TAddDeleteComponents, "Ajout/suppression de composants": installs a component by copying its library into the
// folder, never over one already there, and deletes one after a warning. Modal; the list is rebuilt after every
// change.

#include <windows.h>

#include <vector>

#include "components/component_services.h"
#include "uikit/dialog.h"
#include "uikit/link_label.h"

namespace quillon::components {

class TAddDeleteComponents : public uikit::Dialog {
public:
    static constexpr int kAddFrameId = 100;
    static constexpr int kAddLabelId = 101;
    static constexpr int kAddId = 102;  // Button1
    static constexpr int kDeleteFrameId = 103;
    static constexpr int kDeleteLabelId = 104;
    static constexpr int kListId = 105;
    static constexpr int kDeleteId = 106;  // Button3
    static constexpr int kLinkId = 107;
    static constexpr int kCloseId = IDCANCEL;  // Button2

    explicit TAddDeleteComponents(ComponentServices& services) : services_(services) {}

protected:
    uikit::DialogLayout Layout() const override;
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    void OnOK() override;

private:
    void Init();
    void AddComponent();
    void DeleteSelected();

    ComponentServices& services_;
    uikit::LinkLabel link_;
    std::vector<InstalledComponent> components_;
};

void ShowAddDeleteComponents(HWND owner, ComponentServices& services);

}  // namespace quillon::components
