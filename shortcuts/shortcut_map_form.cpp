/*
 * Runs the dialog in which shortcuts are viewed, filtered, sorted, changed, copied and printed.
 * Fill derives the visible rows from the entries and the filter, and ShowRows copies them to the
 * list, so that a list index is also an index into rows_. An edit lays one shared hot-key field
 * over a cell, and CommitHotKey carries its key back to the caller's entry, the row and the cell.
 * Since the edited row is remembered by its index, an open edit has to be committed before the
 * rows are rebuilt or reordered, and before they are copied or printed.
 */
#include "shortcuts/shortcut_map_form.h"

#include <commctrl.h>

#include <algorithm>

#include "errorreport/clipboard_text.h"
#include "platform/wide.h"
#include "shortcuts/map_printing.h"
#include "uikit/controls.h"
#include "uikit/key_names.h"

namespace quillon::shortcuts {
namespace {

using platform::Widen;

constexpr uikit::ControlClass kToolBarClass{0, TOOLBARCLASSNAMEW};
constexpr uikit::ControlClass kListViewClass{0, WC_LISTVIEWW};
constexpr uikit::ControlClass kHotKeyClass{0, HOTKEY_CLASSW};

constexpr int kWidth = 500;
constexpr int kHeight = 305;
constexpr int kToolBarHeight = 26;
constexpr int kFilterLeft = 60;
// Also the least width of the description column.
constexpr int kFixedColumnWidth = 75;
constexpr int kHotKeyCommit = WM_APP + 1;
constexpr UINT_PTR kHotKeySubclass = 1;

// The filter sits on top of the tool bar, to the right of its buttons, and its height includes the
// dropped list. The hot-key field has only a provisional place here: OnInit hides it and
// EditSelectedRow moves it over a cell.
constexpr uikit::DialogRow kRows[] = {
    {TKYRKeyBoardMapForm::kToolBarId, kToolBarClass, "",
     TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN, 0, 0, 0, kWidth,
     kToolBarHeight},
    {TKYRKeyBoardMapForm::kFilterId, uikit::kComboBox, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, kFilterLeft,
     2, 200, 200},
    {TKYRKeyBoardMapForm::kMapViewId, kListViewClass, "", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
     WS_EX_CLIENTEDGE, 0, kToolBarHeight, kWidth, kHeight - kToolBarHeight},
    {TKYRKeyBoardMapForm::kHotKeyId, kHotKeyClass, "", WS_BORDER, 0, 0, 0, kFixedColumnWidth, 20},
};

// In the order of MapColumn, whose values index this array.
const char* const kColumnCaptions[] = {"Catégorie", "Commande", "Racourci", "Description"};

// The hot-key control's modifier byte and ours.
ui::ShortCut FromHotKey(WORD hotKey) {
    // The control packs the virtual key in the low byte and the modifiers in the high one: 0x0253
    // is the key S (0x53) with HOTKEYF_CONTROL (0x02). Modifier bits other than Shift, Ctrl and
    // Alt are dropped.
    const BYTE modifiers = HIBYTE(hotKey);
    ui::ShortCut shortCut = LOBYTE(hotKey);
    if (modifiers & HOTKEYF_SHIFT)
        shortCut |= ui::kShiftFlag;
    if (modifiers & HOTKEYF_CONTROL)
        shortCut |= ui::kCtrlFlag;
    if (modifiers & HOTKEYF_ALT)
        shortCut |= ui::kAltFlag;
    return shortCut;
}

WORD ToHotKey(ui::ShortCut shortCut) {
    BYTE modifiers = 0;
    if (shortCut & ui::kShiftFlag)
        modifiers |= HOTKEYF_SHIFT;
    if (shortCut & ui::kCtrlFlag)
        modifiers |= HOTKEYF_CONTROL;
    if (shortCut & ui::kAltFlag)
        modifiers |= HOTKEYF_ALT;
    // The reverse packing, so Ctrl+S becomes 0x0253 again.
    return MAKEWORD(ui::VirtualKeyOf(shortCut), modifiers);
}

// The field commits when the focus leaves it, which the control does not report itself.
LRESULT CALLBACK HotKeyProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    // Posted and not sent, so that the commit, which hides the field, runs once the focus change
    // is over. OnMessage can then see where the focus ended up.
    if (message == WM_KILLFOCUS)
        ::PostMessageW(::GetParent(hwnd), kHotKeyCommit, 0, 0);
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

void AddColumn(HWND list, int index, const char* caption, int width) {
    const std::wstring text = Widen(caption);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    // The structure wants a writable pointer, but on insertion the control only reads the text and
    // keeps its own copy.
    column.pszText = const_cast<wchar_t*>(text.c_str());
    column.cx = width;
    column.iSubItem = index;
    ::SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
}

void SetCell(HWND list, int row, int column, const std::string& utf8) {
    std::wstring text = Widen(utf8);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text.data();
    ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

uikit::DialogLayout TKYRKeyBoardMapForm::Layout() const {
    return {"Racoucis clavier",
            DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN,
            0,
            kWidth,
            kHeight,
            kRows,
            uikit::WindowPlacement::kCentreOnOwner};
}

bool TKYRKeyBoardMapForm::OnInit() {
    // The tool bar must learn the size of the button structure before it is given buttons.
    const HWND toolBar = Item(kToolBarId);
    ::SendMessageW(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DOUBLEBUFFER);
    ::SendMessageW(toolBar, TB_LOADIMAGES, IDB_STD_SMALL_COLOR, reinterpret_cast<LPARAM>(HINST_COMMCTRL));
    TBBUTTON buttons[] = {
        {STD_COPY, kCopyButtonId, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
        {0, 0, 0, BTNS_SEP, {}, 0, 0},
        {STD_PRINT, kPrintButtonId, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
    };
    ::SendMessageW(toolBar, TB_ADDBUTTONSW, std::size(buttons), reinterpret_cast<LPARAM>(buttons));
    uikit::AddHint(Handle(), Item(kFilterId), L"Filtrer");

    const HWND list = Item(kMapViewId);
    DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER;
    if (options_.gridVisible)
        extended |= LVS_EX_GRIDLINES;
    ::SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    for (int column = 0; column < kColumnCount; ++column)
        AddColumn(list, column, kColumnCaptions[column], kFixedColumnWidth);

    const HWND hotKey = Item(kHotKeyId);
    ::ShowWindow(hotKey, SW_HIDE);
    // A bare key or Shift with a key is taken with Alt instead.
    ::SendMessageW(hotKey, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_ALT, 0));
    ::SetWindowSubclass(hotKey, &HotKeyProcedure, kHotKeySubclass, 0);

    const uikit::ComboBox filter(Item(kFilterId));
    for (const std::string& choice : FilterChoices(entries_))
        filter.Add(Widen(choice));
    filter.Select(0);
    // The rows come before FitControls, so that the list's client width already allows for a
    // vertical scroll bar when the description column is sized.
    Fill();
    ShowSortMark();
    RECT client{};
    ::GetClientRect(Handle(), &client);
    FitControls(client.right, client.bottom);
    ::SetFocus(list);
    // False goes with having set the focus here: it is the answer a dialog gives at initialisation
    // to keep the system from moving the focus.
    return false;
}

void TKYRKeyBoardMapForm::Fill() {
    const uikit::ComboBox filter(Item(kFilterId));
    const int chosen = filter.SelectedIndex();
    // Index 0 is the choice for all items and a negative index means no selection; both become the
    // empty filter, which shows every entry.
    const std::string category = chosen <= 0 ? std::string() : platform::Narrow(filter.ItemText(chosen));
    rows_ = FilteredRows(entries_, category, &uikit::SystemKeyName);
    // A sort the user chose holds for the rows of another filter too.
    if (sorted_)
        sort_.Apply(rows_);
    ShowRows();
}

// Rebuilds the whole list from rows_ with drawing switched off, which avoids flicker and a repaint
// per row. The selection is lost with the old items.
void TKYRKeyBoardMapForm::ShowRows() {
    const HWND list = Item(kMapViewId);
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const MapRow& row = rows_[index];
        std::wstring category = Widen(row.category);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(index);
        item.pszText = category.data();
        item.lParam = static_cast<LPARAM>(row.entry);
        // The list has no sorting style of its own, so an item lands at the index asked for.
        // EditSelectedRow and CommitHotKey depend on this when they use a list index on rows_.
        const int added = static_cast<int>(::SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetCell(list, added, kCommandColumn, row.command);
        SetCell(list, added, kShortcutColumn, row.shortcut);
        SetCell(list, added, kDescriptionColumn, row.description);
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

void TKYRKeyBoardMapForm::ShowSortMark() const {
    const HWND header = reinterpret_cast<HWND>(::SendMessageW(Item(kMapViewId), LVM_GETHEADER, 0, 0));
    for (int column = 0; column < kColumnCount; ++column) {
        HDITEMW item{};
        // The format is read first and only its arrow bits are changed, so that the header keeps
        // its alignment and text flags.
        item.mask = HDI_FORMAT;
        ::SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (column == sort_.Column())
            item.fmt |= sort_.Descending() ? HDF_SORTDOWN : HDF_SORTUP;
        ::SendMessageW(header, HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&item));
    }
}

void TKYRKeyBoardMapForm::FitControls(int width, int height) const {
    ::MoveWindow(Item(kToolBarId), 0, 0, width, kToolBarHeight, TRUE);
    ::MoveWindow(Item(kMapViewId), 0, kToolBarHeight, width, std::max(0, height - kToolBarHeight), TRUE);
    // The description takes what the three fixed columns leave.
    RECT listClient{};
    ::GetClientRect(Item(kMapViewId), &listClient);
    // The client width is taken after the list was moved. If it is 480, the description gets 480 -
    // 225 = 255; in a narrow window it stays at 75 and the list scrolls sideways.
    const int rest = std::max(kFixedColumnWidth, static_cast<int>(listClient.right) - 3 * kFixedColumnWidth);
    ::SendMessageW(Item(kMapViewId), LVM_SETCOLUMNWIDTH, kDescriptionColumn, rest);
}

// Opens the hot-key field over the selected row's shortcut. Nothing happens in view-only mode or
// without a selection.
void TKYRKeyBoardMapForm::EditSelectedRow() {
    const HWND list = Item(kMapViewId);
    const int selected = static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED));
    if (options_.viewOnly || selected < 0)
        return;
    RECT cell{};
    // The message takes its input through the rectangle: top carries the column and left the part
    // wanted. It then overwrites both with the cell's bounds, in the list's coordinates. The field
    // is a child of the dialog, hence the mapping that follows.
    cell.top = kShortcutColumn;
    cell.left = LVIR_BOUNDS;
    ::SendMessageW(list, LVM_GETSUBITEMRECT, selected, reinterpret_cast<LPARAM>(&cell));
    ::MapWindowPoints(list, Handle(), reinterpret_cast<POINT*>(&cell), 2);
    const HWND hotKey = Item(kHotKeyId);
    ::SetWindowPos(hotKey, HWND_TOP, cell.left + 2, cell.top, cell.right - cell.left + 3, cell.bottom - cell.top + 3,
                   0);
    editedRow_ = selected;
    ::SendMessageW(hotKey, HKM_SETHOTKEY, ToHotKey(entries_[rows_[selected].entry].keyBinding), 0);
    ::ShowWindow(hotKey, SW_SHOW);
    ::SetFocus(hotKey);
}

// Ends the edit and stores its key; without an open edit it does nothing, so callers need not
// check first.
void TKYRKeyBoardMapForm::CommitHotKey() {
    const HWND hotKey = Item(kHotKeyId);
    if (editedRow_ < 0)
        return;
    const int row = editedRow_;
    // Cleared before the field is hidden, so that a commit message still waiting in the queue, or
    // posted as the field loses the focus, finds nothing left to do.
    editedRow_ = -1;
    const ui::ShortCut typed = FromHotKey(static_cast<WORD>(::SendMessageW(hotKey, HKM_GETHOTKEY, 0, 0)));
    // An empty field removes the shortcut, so it must bypass the rule that adds Alt to a bare key.
    const ui::ShortCut shortCut = typed == ui::kNoShortCut ? ui::kNoShortCut : WithRequiredModifier(typed);
    // The entry is reached through the row, because filtering and sorting make the two indexes
    // differ. The row is not sorted again here: it keeps its place until the next header click or
    // filter change.
    entries_[rows_[row].entry].keyBinding = shortCut;
    rows_[row].shortcut = uikit::ShortCutText(shortCut);
    SetCell(Item(kMapViewId), row, kShortcutColumn, rows_[row].shortcut);
    ::ShowWindow(hotKey, SW_HIDE);
}

bool TKYRKeyBoardMapForm::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
        case kFilterId:
            if (notifyCode == CBN_SELCHANGE) {
                // Must precede Fill, after which the remembered index could name another command's
                // row.
                CommitHotKey();
                Fill();
                ::SetFocus(Item(kMapViewId));
            }
            return true;
        case kCopyButtonId:
            // A tool bar button does not take the focus when clicked, so the field has not
            // committed by itself and the copy would miss the key just typed. Printing needs the
            // same step.
            CommitHotKey();
            CopyMap();
            return true;
        case kPrintButtonId:
            CommitHotKey();
            PrintMap();
            return true;
        default:
            return Dialog::OnCommand(id, notifyCode, control);
    }
}

// Enter: in the shortcut field it ends the edit, in the list it edits the selected row.
void TKYRKeyBoardMapForm::OnOK() {
    // The focus moves to the list before the field is hidden, so it is not left on an invisible
    // window. The commit message this posts arrives after the direct commit and does nothing.
    if (editedRow_ >= 0) {
        ::SetFocus(Item(kMapViewId));
        CommitHotKey();
    } else if (::GetFocus() == Item(kMapViewId)) {
        EditSelectedRow();
    }
}

// Closing does not undo anything: even a key still in the field is stored, and earlier edits are
// already in the caller's entries.
void TKYRKeyBoardMapForm::OnCancel() {
    CommitHotKey();
    End(IDCANCEL);
}

bool TKYRKeyBoardMapForm::OnMessage(UINT message, WPARAM, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_NOTIFY:
            result = 0;
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_SIZE:
            // A size message can arrive while the controls do not exist yet; OnInit fits them
            // itself once they do.
            if (Item(kMapViewId) != nullptr)
                FitControls(LOWORD(lParam), HIWORD(lParam));
            return false;
        case kHotKeyCommit:
            // Not when the focus has come back to the field since it left.
            if (::GetFocus() != Item(kHotKeyId))
                CommitHotKey();
            result = 0;
            return true;
        // The field still exists at this point, because a window receives this message before its
        // children are destroyed.
        case WM_DESTROY:
            ::RemoveWindowSubclass(Item(kHotKeyId), &HotKeyProcedure, kHotKeySubclass);
            return false;
        default:
            return false;
    }
}

bool TKYRKeyBoardMapForm::OnNotify(const NMHDR& header) {
    if (header.idFrom != kMapViewId)
        return false;
    switch (header.code) {
        case NM_DBLCLK:
            EditSelectedRow();
            return true;
        case LVN_COLUMNCLICK: {
            CommitHotKey();
            // The sort starts on the category column in descending order, so a first click on that
            // header flips it to ascending, while a first click on another header sorts that
            // column descending.
            sort_.Click(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
            sorted_ = true;
            sort_.Apply(rows_);
            ShowRows();
            ShowSortMark();
            return true;
        }
        default:
            return false;
    }
}

void TKYRKeyBoardMapForm::CopyMap() const {
    errorreport::CopyTextToClipboard(Handle(), Widen(MapText(rows_)));
}

void TKYRKeyBoardMapForm::PrintMap() const {
    const HWND list = Item(kMapViewId);
    RECT listClient{};
    ::GetClientRect(list, &listClient);
    // Widths are read from the list at this moment, so columns the user has dragged print in their
    // new proportions.
    std::vector<int> widths;
    for (int column = 0; column < kColumnCount; ++column)
        widths.push_back(static_cast<int>(::SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0)));
    PrintMapRows(Handle(), {kColumnCaptions[0], kColumnCaptions[1], kColumnCaptions[2], kColumnCaptions[3]}, rows_,
                 widths, static_cast<int>(listClient.right));
}

void EditShortcutMap(HWND owner, std::vector<ShortcutEntry>& entries, MapOptions options) {
    // The list, tool bar and hot-key classes must be registered before the dialog creates its
    // controls from them.
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_HOTKEY_CLASS};
    ::InitCommonControlsEx(&controls);
    TKYRKeyBoardMapForm form(entries, options);
    // The result is not needed, since the edits are written to the entries while the dialog is
    // open.
    form.ShowModal(owner);
}

}  // namespace quillon::shortcuts
