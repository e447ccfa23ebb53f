#pragma once
// The "Com&posants" menu: the components list (F2), where an installed component is used or described, and the
// add/remove dialog. A component that faults inside one of its exports is reported in the error report window and
// the program goes on.

#include <filesystem>
#include <memory>

#include "components/component_services.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}

namespace quillon::components {

class TComponentsList;

class ComponentCommands : public host::Feature {
public:
    // The components live in the "Components" folder of `programFolder`. Without `reportFault`, faults show the
    // error report window over the main window.
    ComponentCommands(host::FeatureHost& host,
                      const std::filesystem::path& programFolder,
                      FaultReporter reportFault = {});
    ~ComponentCommands() override;

    void DeclareActions(uikit::ActionList& actions) override;

    void ComponantsShowMainWinExecute();
    void ComponentsShowConfigWinExecute();

    // The components list while it is open, else null.
    TComponentsList* OpenList() const;

private:
    host::FeatureHost& host_;
    std::filesystem::path programFolder_;
    ComponentServices services_;
    std::unique_ptr<TComponentsList> list_;
};

}  // namespace quillon::components
