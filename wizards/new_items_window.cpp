/*
 * Shows three icon lists behind one tab control and hands the chosen entry to a callback. OnInit
 * fills the lists and restores the page last used; from then on ShowPage keeps state_.page in step
 * with the tab, and OnOK reads it to know which list to ask. The callback's ChoiceOutcome decides
 * whether the window closes, stays open or drops the entry. An entry is known only by its
 * position, so the user list and paths_ must change together and in the same order.
 */
#include "wizards/new_items_window.h"

#include <commctrl.h>

#include <array>

#include "core/ui/prompts.h"
#include "platform/wide.h"
#include "uikit/controls.h"
#include "uikit/kyr_wizard.h"
#include "wizards/core/new_items_entries.h"
#include "wizards/core/new_items_resources.h"

namespace quillon::wizards {
namespace {

using uikit::kButton;
using W = TWndNewItems;

constexpr uikit::ControlClass kListView{0, WC_LISTVIEWW};
constexpr uikit::ControlClass kTabControl{0, WC_TABCONTROLW};
// Single selection is what lets SelectedEntry stop at the first hit. LVS_SHOWSELALWAYS keeps the
// choice visible once the focus moves to a button.
constexpr DWORD kIconList = LVS_ICON | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_AUTOARRANGE | WS_TABSTOP;

// clang-format off
// The pages come last, below the lists in the stacking order, so that the lists show over them.
constexpr uikit::DialogRow kRows[] = {
    {W::kNewListId, kListView, "", kIconList, WS_EX_CLIENTEDGE, 16, 38, 388, 240},
    {W::kTemplateListId, kListView, "", kIconList, WS_EX_CLIENTEDGE, 16, 38, 388, 240},
    {W::kUserListId, kListView, "", kIconList, WS_EX_CLIENTEDGE, 16, 38, 388, 172},
    {W::kCopyId, kButton, "Copier dans un nouveau document vierge", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0,
        16, 220, 230, 18},
    {W::kOriginalId, kButton, "Ouvrir l'original", BS_AUTORADIOBUTTON, 0, 16, 246, 230, 18},
    {W::kAddId, kButton, "Ajouter", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 324, 218, 80, 25},
    {W::kRemoveId, kButton, "Supprimer", BS_PUSHBUTTON | WS_TABSTOP, 0, 324, 250, 80, 25},
    {W::kOkId, kButton, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 256, 298, 75, 25},
    {W::kCancelId, kButton, "&Annuler", BS_PUSHBUTTON | WS_TABSTOP, 0, 337, 298, 75, 25},
    {W::kPagesId, kTabControl, "", WS_CLIPSIBLINGS | WS_TABSTOP, 0, 8, 8, 404, 282},
};
// clang-format on

constexpr std::array<const char*, 3> kPageCaptions = {"Nouveaux", "Nouveaux d'après modèles", "Ressources utilisateur"};
// Starting from -1 searches from the first entry; the result is -1 when nothing is selected.
int SelectedEntry(HWND list) {
    return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

}  // namespace

// `state` and `paths` are the caller's own objects and must outlive the window. Additions and
// removals go straight into `paths`, so cancelling does not undo them.
TWndNewItems::TWndNewItems(ui::Prompts& prompts,
                           NewItemsState& state,
                           std::vector<std::string>& paths,
                           NewItemsChoice choose)
    : prompts_(prompts), state_(state), paths_(paths), choose_(std::move(choose)) {}

uikit::DialogLayout TWndNewItems::Layout() const {
    return {
        "Nouveaux éléments", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, kClientWidth, kClientHeight, kRows};
}

// Relies on the three list ids following one another in the order of NewItemsPage, counted from
// kNew.
HWND TWndNewItems::PageList(NewItemsPage page) const {
    return Item(kNewListId + static_cast<int>(page));
}

void TWndNewItems::AddEntry(HWND list, const std::string& captionUtf8) const {
    std::wstring caption = platform::Widen(captionUtf8);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // The current count as index appends the entry: in a list of 3 it gets index 3. That keeps
    // list positions equal to positions in the source array.
    item.iItem = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = caption.data();
    item.iImage = 0;
    ::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

bool TWndNewItems::OnInit() {
    const HWND pages = Item(kPagesId);
    for (std::size_t index = 0; index < kPageCaptions.size(); ++index) {
        std::wstring caption = platform::Widen(kPageCaptions[index]);
        TCITEMW tab{};
        tab.mask = TCIF_TEXT;
        tab.pszText = caption.data();
        ::SendMessageW(pages, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&tab));
    }

    icons_.reset(
        ::ImageList_Create(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON), ILC_COLOR32 | ILC_MASK, 1, 1));
    ::ImageList_AddIcon(icons_.get(), uikit::ProgramIcon());
    // Without the shared style each list view destroys its image list when it closes, and the one
    // handle would be freed several times.
    for (const int id : {kNewListId, kTemplateListId, kUserListId}) {
        // The lists share the one image list, which the window owns.
        ::SetWindowLongPtrW(Item(id), GWL_STYLE, ::GetWindowLongPtrW(Item(id), GWL_STYLE) | LVS_SHAREIMAGELISTS);
        ::SendMessageW(Item(id), LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(icons_.get()));
    }
    for (const std::string_view entry : kNewPageCaptions)
        AddEntry(Item(kNewListId), std::string(entry));
    for (const codegen::TemplateId id : kTemplatePageEntries)
        AddEntry(Item(kTemplateListId), std::string(codegen::TemplateCaption(id)));
    // Paths are held in the ANSI code page while AddEntry takes UTF-8, hence the detour through
    // wide characters.
    for (const std::string& path : paths_)
        AddEntry(Item(kUserListId), platform::Narrow(platform::WidenAnsi(UserResourceCaption(path))));

    uikit::CheckBox(Item(kCopyId)).SetChecked(!state_.openOriginal);
    uikit::CheckBox(Item(kOriginalId)).SetChecked(state_.openOriginal);
    ::SendMessageW(pages, TCM_SETCURSEL, static_cast<WPARAM>(state_.page), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page has to be shown by hand.
    ShowPage(state_.page);
    return true;
}

// The page is stored as soon as it is shown, so it is remembered even if the window is then
// cancelled.
void TWndNewItems::ShowPage(NewItemsPage page) {
    state_.page = page;
    // The lists overlap in the same place, so the other two must be hidden.
    for (const NewItemsPage each : {NewItemsPage::kNew, NewItemsPage::kTemplates, NewItemsPage::kUserResources})
        uikit::Control(PageList(each)).Show(each == page);
    for (const int id : {kAddId, kRemoveId, kCopyId, kOriginalId})
        uikit::Control(Item(id)).Show(page == NewItemsPage::kUserResources);
}

bool TWndNewItems::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == BN_CLICKED) {
        switch (id) {
            case kAddId:
                AddUserResource();
                return true;
            case kRemoveId:
                RemoveUserResource();
                return true;
            default:
                break;
        }
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

bool TWndNewItems::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    if (message != WM_NOTIFY)
        return false;
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.idFrom == kPagesId && header.code == TCN_SELCHANGE) {
        // The tab index is used directly as the page, so kPageCaptions must keep the order of
        // NewItemsPage.
        ShowPage(static_cast<NewItemsPage>(::SendMessageW(Item(kPagesId), TCM_GETCURSEL, 0, 0)));
        result = 0;
        return true;
    }
    // The range test needs the list ids to be consecutive. A double-click on empty space does
    // nothing, as OnOK finds no selection.
    if (header.code == NM_DBLCLK && header.idFrom >= kNewListId && header.idFrom <= kUserListId) {
        OnOK();
        result = 0;
        return true;
    }
    return false;
}

void TWndNewItems::OnOK() {
    const int index = SelectedEntry(PageList(state_.page));
    if (index < 0)
        return;
    // Must come before choose_, because the callback reads openOriginal from the shared state.
    KeepState();
    switch (choose_(Handle(), state_.page, index)) {
        case ChoiceOutcome::kClose:
            End(IDOK);
            break;
        // RemoveUserEntry works on the user list whatever page is shown, so this outcome only
        // makes sense for a user resource.
        case ChoiceOutcome::kRemoveEntry:
            RemoveUserEntry(index);
            break;
        case ChoiceOutcome::kStayOpen:
            break;
    }
}

// The radio choice is kept on cancelling too, like the page.
void TWndNewItems::OnCancel() {
    KeepState();
    End(IDCANCEL);
}

void TWndNewItems::KeepState() {
    state_.openOriginal = uikit::CheckBox(Item(kOriginalId)).Checked();
}

void TWndNewItems::AddUserResource() {
    ui::FileDialogRequest request;
    request.filter =
        "Fichier Batch (*.bat)|*.bat|Fichiers de commande Windows NT (*.cmd)|*.cmd|Tous les fichiers (*.*)|*.*";
    request.defaultExtension = "bat";
    const auto chosen = prompts_.OpenFile(request);
    if (!chosen)
        return;
    const std::string path = platform::NarrowAnsi(chosen->wstring());
    // The list and paths_ both grow at the end, so the new entry has the same index in each. A
    // file chosen twice appears twice.
    AddEntry(Item(kUserListId), platform::Narrow(platform::WidenAnsi(UserResourceCaption(path))));
    paths_.push_back(path);
}

void TWndNewItems::RemoveUserResource() {
    const int index = SelectedEntry(Item(kUserListId));
    if (index < 0) {
        ::MessageBeep(MB_OK);
        return;
    }
    RemoveUserEntry(index);
}

// Later entries move up by one in both places: with three entries, removing index 1 turns index 2
// into 1 in the list and in paths_. Arranging the icons then closes the gap on the screen.
void TWndNewItems::RemoveUserEntry(int index) {
    const HWND list = Item(kUserListId);
    ::SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(index), 0);
    if (static_cast<std::size_t>(index) < paths_.size())
        paths_.erase(paths_.begin() + index);
    ::SendMessageW(list, LVM_ARRANGE, LVA_ALIGNLEFT, 0);
}

}  // namespace quillon::wizards
