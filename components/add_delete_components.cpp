/*
 * Drives the dialog that adds and removes components, working on the component folder through the
 * shared services. OnInit builds the link, makes sure the folder exists and fills the list; adding
 * and deleting both end in Init, which scans the folder again. The disk is thus the one source of
 * truth, and components_ is a copy of the last scan that ties list rows to file names. Outcomes
 * reach the user through the prompts service.
 */
#include "components/add_delete_components.h"

#include "core/ui/prompts.h"
#include "host/core/dialog_filters.h"
#include "platform/wide.h"
#include "uikit/controls.h"

namespace quillon::components {
namespace {

using uikit::kButton;
using uikit::kListBox;
using uikit::kStatic;
using Self = TAddDeleteComponents;

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 300;
// A RECT holds left, top, right, bottom, whereas the rows below end in x, y, width, height. The
// link stops at x = 280, short of the close button at 292, which ends at 292 + 80 = 372 and leaves
// a margin of 8 in the client width.
constexpr RECT kLinkBounds{10, 262, 280, 292};
constexpr char kCopyFailed[] = "Impossible de copier le composant dans le répertoire COMPONENTS.";

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {Self::kAddFrameId, kStatic, "", SS_ETCHEDFRAME, 0, 8, 8, 364, 70},
    {Self::kAddLabelId, kStatic, "Pour ajouter des composants, cliquez ci-dessous :", SS_LEFT, 0, 18, 16, 344, 16},
    {Self::kAddId, kButton, "&Ajout de composants...", BS_PUSHBUTTON | WS_TABSTOP, 0, 18, 40, 170, 25},
    {Self::kDeleteFrameId, kStatic, "", SS_ETCHEDFRAME, 0, 8, 86, 364, 168},
    {Self::kDeleteLabelId, kStatic, "Pour supprimer un composant, sélectionnez-le dans la liste :", SS_LEFT, 0,
        18, 94, 344, 16},
    {Self::kListId, kListBox, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
        18, 114, 344, 100},
    {Self::kDeleteId, kButton, "&Supprimer", BS_PUSHBUTTON | WS_TABSTOP, 0, 272, 220, 90, 25},
    {Self::kCloseId, kButton, "&Fermer", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 292, 264, 80, 25},
};
// clang-format on

}  // namespace

uikit::DialogLayout TAddDeleteComponents::Layout() const {
    return {"Ajout/suppression de composants",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TAddDeleteComponents::OnInit() {
    link_.Create(Handle(), kLinkId, kLinkBounds);
    // The link is created apart from the rows, so it is given the dialog's own font to match the
    // other controls.
    link_.SetFont(reinterpret_cast<HFONT>(::SendMessageW(Handle(), WM_GETFONT, 0, 0)));
    link_.SetMarkup(L"Pour plus d'informations sur la création de composants, <link>cliquez ici</link>.");
    // The link number and text are ignored because the markup holds a single link. Without an
    // openGuide service a click does nothing.
    link_.SetOnLinkClick([this](int, const std::wstring&) {
        if (services_.openGuide)
            services_.openGuide();
    });
    // A missing folder is reported but does not stop the dialog: the scan then finds nothing and
    // the list stays empty.
    if (!services_.folder.Ensure())
        services_.prompts.Message(ui::MessageKind::Error, kFolderError, ui::MessageButtons::Ok);
    Init();
    uikit::Control(Item(kCloseId)).Focus();
    // False follows the WM_INITDIALOG convention for a focus already set; true would let the
    // system move it to the first tab stop.
    return false;
}

// Row i of the list must stay components_[i], since DeleteSelected uses the row number as an
// index. Both are filled in scan order, and the list box has no LBS_SORT style; adding one would
// make a deletion hit the wrong file.
void TAddDeleteComponents::Init() {
    const uikit::ListBox list(Item(kListId));
    list.Clear();
    components_ = services_.folder.Scan(services_.reportFault);
    for (const InstalledComponent& component : components_)
        list.Add(platform::Widen(RemovalRow(component.name, component.fileName)));
}

bool TAddDeleteComponents::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
        case kAddId:
            AddComponent();
            return true;
        case kListId:
            // A double click deletes like the button, with the same question first; other list
            // notifications are swallowed here.
            if (notifyCode == LBN_DBLCLK)
                DeleteSelected();
            return true;
        case kDeleteId:
            DeleteSelected();
            return true;
        default:
            return Dialog::OnCommand(id, notifyCode, control);
    }
}

// Ends with the close button's result, so a dialog confirmed with OK closes without any further
// action.
void TAddDeleteComponents::OnOK() {
    End(IDCANCEL);
}

void TAddDeleteComponents::AddComponent() {
    const host::DialogFilters filters = host::DialogFiltersFor(host::DialogFileKind::PlugIn);
    ui::FileDialogRequest request;
    request.caption = "Ouvrir un fichier";
    request.filter = filters.filter;
    request.defaultExtension = std::string(filters.defaultExtension);
    const std::optional<std::filesystem::path> chosen = services_.prompts.OpenFile(request);
    if (chosen) {
        std::string name;
        // The name is filled in for a component even when its file is already there, so the
        // Installed and Kept messages can both show it.
        const AddResult result = services_.folder.Add(*chosen, name, services_.reportFault);
        switch (result) {
            case AddResult::NotAComponent:
                services_.prompts.Message(ui::MessageKind::Error, kNotAComponent, ui::MessageButtons::Ok);
                break;
            case AddResult::Installed:
            case AddResult::Kept:
                services_.prompts.Message(ui::MessageKind::Information, AddedText(name, result == AddResult::Installed),
                                          ui::MessageButtons::Ok);
                break;
            case AddResult::CopyFailed:
                services_.prompts.Message(ui::MessageKind::Error, kCopyFailed, ui::MessageButtons::Ok);
                break;
        }
    }
    // Runs after a cancel or a failure too, where it merely rebuilds the list from the folder.
    Init();
}

void TAddDeleteComponents::DeleteSelected() {
    const int selected = uikit::ListBox(Item(kListId)).SelectedIndex();
    // No selection gives a negative index; the upper bound protects the access to components_
    // below.
    if (selected < 0 || selected >= static_cast<int>(components_.size()))
        return;
    if (services_.prompts.Message(ui::MessageKind::Warning, kDeleteQuestion, ui::MessageButtons::YesNo) !=
        ui::MessageAnswer::Yes)
        return;
    ::DeleteFileW(services_.folder.PathOf(components_[selected].fileName).c_str());
    // Scanning again, rather than removing the row, keeps a component in the list when its file
    // could not be deleted.
    Init();
}

void ShowAddDeleteComponents(HWND owner, ComponentServices& services) {
    TAddDeleteComponents dialog(services);
    dialog.ShowModal(owner);
}

}  // namespace quillon::components
