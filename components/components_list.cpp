/*
 * Fills an owner-drawn list box with the components found in the folder, and runs or describes the
 * chosen one. Refresh scans the folder into components_ and adds one row for each entry in the
 * same order, so a row's index is also its index in components_; drawing, use and information rely
 * on that. A ComponentLibrary object is made for each use or request for information and lives
 * only as long as its block. The window is disabled while the folder is scanned, a component runs
 * or a message is up.
 */
#include "components/components_list.h"

#include "components/component_library.h"
#include "core/ui/prompts.h"
#include "platform/wide.h"
#include "uikit/controls.h"

namespace quillon::components {
namespace {

using uikit::kButton;
using uikit::kListBox;
using uikit::kStatic;

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 330;
// Given to the list both in WM_MEASUREITEM and in OnInit. It must leave room for the icon, which
// is 16 high and starts 1 below the top of the row.
constexpr int kRowHeight = 25;
constexpr int kIconSize = 16;

// clang-format off
constexpr uikit::DialogRow kRows[] = {
    {TComponentsList::kLabelId, kStatic, "Pour utiliser un composant, double-cliquez sur son nom :", SS_LEFT, 0,
        10, 66, 360, 16},
    {TComponentsList::kListId, kListBox, "",
        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
        WS_EX_CLIENTEDGE, 10, 86, 360, 200},
    {TComponentsList::kInformationId, kButton, "&Informations", BS_PUSHBUTTON | WS_TABSTOP, 0, 10, 296, 90, 25},
    {TComponentsList::kUseId, kButton, "&Utiliser", BS_PUSHBUTTON | WS_TABSTOP, 0, 200, 296, 80, 25},
    {TComponentsList::kCloseId, kButton, "&Fermer", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 290, 296, 80, 25},
    {TComponentsList::kHeaderId, uikit::kKyrWizardClass, "Utilisation de composants externe", 0, 0, 0, 0,
        kClientWidth, uikit::TKyrWizard::kDefaultHeight},
};
// clang-format on

// The program's messages belong to the main window: while one is up, this window takes no keys or clicks of its
// own, so that the key that answers the message does not also reach the list.
class DisabledWhile {
public:
    // EnableWindow returns zero when the window was enabled before the call, so wasEnabled_ tells
    // whether this object did the disabling. If one is nested in another, the inner one finds the
    // window disabled and leaves it so; the outer one enables it again.
    explicit DisabledWhile(HWND window) : window_(window), wasEnabled_(::EnableWindow(window, FALSE) == FALSE) {}
    DisabledWhile(const DisabledWhile&) = delete;
    DisabledWhile& operator=(const DisabledWhile&) = delete;
    ~DisabledWhile() {
        if (wasEnabled_)
            ::EnableWindow(window_, TRUE);
    }

private:
    HWND window_;
    bool wasEnabled_;
};

}  // namespace

TComponentsList::TComponentsList(ComponentServices& services) : services_(services) {
    AttachControl(kHeaderId, header_);
}

uikit::DialogLayout TComponentsList::Layout() const {
    return {"Composants externes installés",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            0,
            kClientWidth,
            kClientHeight,
            kRows};
}

bool TComponentsList::OnInit() {
    header_.SetSubtitle(L"Choisissez dans cette fenêtre un composant à utiliser...");
    header_.SetIcon(uikit::ProgramIcon());
    ::SendMessageW(Item(kListId), LB_SETITEMHEIGHT, 0, kRowHeight);
    Refresh();
    // The focus is placed by hand, hence the false below: in answer to WM_INITDIALOG, true would
    // let the system put the focus on its default control.
    uikit::Control(Item(kListId)).Focus();
    return false;
}

// The rows and components_ are emptied together before anything can fail, so a folder error leaves
// an empty list and no stale index. The list box must not get the LBS_SORT style: its rows would
// leave the order of components_, and a double click could run another component than the one
// shown.
void TComponentsList::Refresh() {
    const uikit::ListBox list(Item(kListId));
    list.Clear();
    components_.clear();
    if (!services_.folder.Ensure()) {
        const DisabledWhile disabled(Handle());
        services_.prompts.Message(ui::MessageKind::Error, kFolderError, ui::MessageButtons::Ok);
        return;
    }
    {
        const DisabledWhile disabled(Handle());
        components_ = services_.folder.Scan(services_.reportFault);
    }
    // components_ is complete before the first row is added, because DrawRow takes the names from
    // it and not from the list box.
    for (const InstalledComponent& component : components_)
        list.Add(platform::Widen(component.name));
}

bool TComponentsList::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
        case kListId:
            if (notifyCode == LBN_DBLCLK)
                UseSelected();
            return true;
        case kUseId:
            UseSelected();
            return true;
        case kInformationId:
            ShowInformation();
            return true;
        default:
            return Dialog::OnCommand(id, notifyCode, control);
    }
}

// Enter closes, as the default button "&Fermer" does.
void TComponentsList::OnOK() {
    End(IDCANCEL);
}

void TComponentsList::UseSelected() {
    const int selected = uikit::ListBox(Item(kListId)).SelectedIndex();
    // With no row selected nothing happens and the window stays open.
    if (selected < 0 || selected >= static_cast<int>(components_.size()))
        return;
    // Declared outside the block so that the text outlives the library, and so that this window is
    // enabled again before the text goes to the editor.
    std::string text;
    {
        // Stands outside the try, so the window is still disabled while the handler reports a
        // fault; the library object is already destroyed by then.
        const DisabledWhile disabled(Handle());
        try {
            const ComponentLibrary library(services_.folder.PathOf(components_[selected].fileName));
            text = library.Execute();
        } catch (const ComponentFault& fault) {
            services_.reportFault(fault.Report());
        }
    }
    if (!text.empty())
        services_.insertText(text);
    // Also reached after a reported fault or an empty text.
    End(IDCANCEL);
}

void TComponentsList::ShowInformation() {
    const int selected = uikit::ListBox(Item(kListId)).SelectedIndex();
    if (selected < 0 || selected >= static_cast<int>(components_.size()))
        return;
    const InstalledComponent& component = components_[selected];
    {
        // Its block ends before SetActiveWindow, so that the window is enabled again by the time
        // it is activated.
        const DisabledWhile disabled(Handle());
        try {
            const ComponentLibrary library(services_.folder.PathOf(component.fileName));
            // The author is passed on as an optional, so that InformationText can put its own
            // words for a missing one; a missing about text simply becomes empty.
            const std::string message = InformationText(component.name, component.fileName, library.Author(),
                                                        library.About().value_or(std::string()));
            services_.prompts.Message(ui::MessageKind::Information, message, ui::MessageButtons::Ok);
        } catch (const ComponentFault& fault) {
            services_.reportFault(fault.Report());
        }
    }
    ::SetActiveWindow(Handle());
}

bool TComponentsList::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
            result = TRUE;
            return true;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlID != kListId)
                return false;
            DrawRow(item);
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

void TComponentsList::DrawRow(const DRAWITEMSTRUCT& item) const {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list that has the focus asks for row -1. The background is filled before this test,
    // so that case is still painted.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= components_.size())
        return;
    ::DrawIconEx(item.hDC, item.rcItem.left + 1, item.rcItem.top + 1, uikit::ProgramIcon(), kIconSize, kIconSize, 0,
                 nullptr, DI_NORMAL);
    const std::wstring name = platform::Widen(components_[item.itemID].name);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = item.rcItem;
    // The icon covers 1 to 17 from the left, so the name starts 3 pixels after it.
    text.left += 20;
    text.top += 2;
    ::DrawTextW(item.hDC, name.c_str(), static_cast<int>(name.size()), &text, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // DrawFocusRect inverts what is there, and drawing it twice erases it; filling the whole row
    // first keeps repaints right.
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace quillon::components
