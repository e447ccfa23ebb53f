/*
 * Connects the component windows to the program's actions and host. The constructor gathers what
 * both windows need into services_: the folder, the prompts, text insertion into the editor, fault
 * reporting and the guide. The two actions then hand that one object to a modeless list, kept in
 * list_, or to a modal dialog that lives for the call.
 */
#include "components/component_commands.h"

#include "components/add_delete_components.h"
#include "components/components_list.h"
#include "editor/batch_editor.h"
#include "errorreport/report_window.h"
#include "host/feature_host.h"
#include "platform/shell.h"
#include "uikit/action_rows.h"

namespace quillon::components {
namespace {

using Row = uikit::ActionRow<ComponentCommands>;
constexpr char kCategory[] = "Composants";

// Each row ties an action to the member function that runs it. F2 is written as kF1 + 1 because
// the function keys have consecutive codes.
const Row kRows[] = {
    {"ComponantsShowMainWin", "Gestionnaire de composants",
     "Utilisez cette fonction pour utiliser des composants externes déjà installés", ui::MakeShortCut(ui::vk::kF1 + 1),
     kCategory, &ComponentCommands::ComponantsShowMainWinExecute},
    {"ComponentsShowConfigWin", "Ajouter/&supprimer des composants...",
     "Affiche la fenêtre permettant d'ajouter/supprimer des composants", ui::kNoShortCut, kCategory,
     &ComponentCommands::ComponentsShowConfigWinExecute},
};

}  // namespace

ComponentCommands::ComponentCommands(host::FeatureHost& host,
                                     const std::filesystem::path& programFolder,
                                     FaultReporter reportFault)
    : host_(host),
      programFolder_(programFolder),
      services_{ComponentFolder(programFolder), host.Prompts(),
                [this](const std::string& text) { host_.Editor().SetSelText(text); }, std::move(reportFault),
                [this] { platform::ShellOpen((programFolder_ / kGuideFile).wstring(), host_.Owner()); }} {
    // Tests the stored reporter, since the parameter has been moved from. The callbacks in
    // services_ capture this, so the object must stay at one address while they can be called.
    if (!services_.reportFault) {
        services_.reportFault = [this](const errorreport::Report& report) {
            errorreport::ShowReportWindow(host_.Owner(), report, errorreport::AfterReport::Continue);
        };
    }
}

// Defined here because the header only forward-declares TComponentsList, and unique_ptr needs the
// complete type to delete it. list_ is declared after services_, so it is destroyed before the
// services it uses.
ComponentCommands::~ComponentCommands() = default;

void ComponentCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<ComponentCommands>(actions, *this, kRows);
}

void ComponentCommands::ComponantsShowMainWinExecute() {
    // The object can outlive its window: a null handle means the list was closed and a new one is
    // made. An open list is refreshed and brought forward instead of opened twice.
    if (list_ && list_->Handle() != nullptr) {
        list_->Refresh();
        ::SetForegroundWindow(list_->Handle());
        return;
    }
    list_ = std::make_unique<TComponentsList>(services_);
    if (list_->CreateModeless(host_.Owner()))
        ::ShowWindow(list_->Handle(), SW_SHOW);
}

void ComponentCommands::ComponentsShowConfigWinExecute() {
    ShowAddDeleteComponents(host_.Owner(), services_);
}

TComponentsList* ComponentCommands::OpenList() const {
    return list_ && list_->Handle() != nullptr ? list_.get() : nullptr;
}

}  // namespace quillon::components
