/*
 * Shows the laid-out document in a modal window and lets the user page, zoom and print. OnInit
 * lays the pages out once, for the current printer or a fallback sheet, and hands them to the page
 * area; paging and zooming then act on that area alone. Toolbar clicks, Alt letters and zoom menu
 * choices all reach OnCommand as WM_COMMAND. The area reports back through two callbacks, one
 * refreshing the page number and one printing, and printing lays the document out again through
 * the engine.
 */
#include "printing/print_preview_window.h"

#include <commctrl.h>

#include <iterator>
#include <utility>

#include "platform/wide.h"
#include "printing/print_engine.h"
#include "printing/printer_choice.h"
#include "uikit/gdi_scope.h"

namespace quillon::printing {
namespace {

enum : int {
    kToolbarId = 101,
    kAreaId,
    kStatusId,
    kFirstId = 201,
    kPreviousId,
    kNextId,
    kLastId,
    kZoomId,
    kPrintId,
    kCloseId,
    // The zoom commands run from 301. kPercentIds is 303 and stands for a range, 303 to 307, so a
    // new identifier placed after it would collide with the percentages.
    kWholePageId = 301,
    kPageWidthId,
    kPercentIds,  // 25, 50, 100, 200, 400 follow
};

// The index in this table links menu and command: the menu item at index i has the identifier
// kPercentIds + i, and OnCommand subtracts to get back here.
constexpr int kPercents[] = {25, 50, 100, 200, 400};
// Hints hold two texts split by a bar: the first is the tooltip, the second goes to the status
// bar. This one stays in use when there is no printer to name.
constexpr char kDefaultPrintHint[] = "Print|Print the document";

// An id of 0 marks a separator, whose texts are null. The print button has a null hint too,
// because its text depends on the printer; code reading hints must take printHint_ for it.
struct Button {
    int id;
    const char* caption;
    const char* hint;
};

constexpr Button kButtons[] = {
    {kFirstId, "First", "First|Go to first page"},
    {kPreviousId, "Previous", "Previous|Go to previous page"},
    {kNextId, "Next", "Next|Go to next page"},
    {kLastId, "Last", "Last|Go to last page"},
    {0, nullptr, nullptr},
    {kZoomId, "Zoom", "Zoom|Zoom In/Out"},
    {0, nullptr, nullptr},
    {kPrintId, "Print", nullptr},
    {0, nullptr, nullptr},
    {kCloseId, "Close", "Close|Close Print Preview"},
};

// Alt with a letter, as the buttons' shortcuts.
constexpr std::pair<wchar_t, int> kAltKeys[] = {{L'f', kFirstId}, {L'p', kPreviousId}, {L'n', kNextId},
                                                {L'l', kLastId},  {L'z', kZoomId},     {L'c', kCloseId}};

// The heights add up to the 560 of Layout: 28 for the toolbar, 510 for the area and 22 for the
// status bar. LayoutChildren replaces these positions with measured ones.
constexpr uikit::DialogRow kRows[] = {
    {kToolbarId,
     {0, TOOLBARCLASSNAMEW},
     "",
     TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_TOP | CCS_NODIVIDER,
     0,
     0,
     0,
     700,
     28},
    {kAreaId, kPreviewAreaClass, "", WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 0, 28, 700, 510},
    {kStatusId, {0, STATUSCLASSNAMEW}, "", SBARS_SIZEGRIP, 0, 0, 538, 700, 22},
};

// "First|Go to first page" gives "First". Without a bar, find returns npos and substr takes the
// whole text.
std::string ShortHint(const std::string& hint) {
    return hint.substr(0, hint.find('|'));
}

// "First|Go to first page" gives "Go to first page"; a hint without a bar is returned whole.
std::string LongHint(const std::string& hint) {
    const std::size_t bar = hint.find('|');
    return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

}  // namespace

// The engine and the printer choice are kept by reference and must outlive the window; the lines
// and the title are its own.
TTestPrintPreviewDlg::TTestPrintPreviewDlg(const PrintEngine& engine,
                                           PrinterChoice& printer,
                                           std::vector<std::string> lines,
                                           std::string title)
    : engine_(engine),
      printer_(printer),
      lines_(std::move(lines)),
      title_(std::move(title)),
      printHint_(kDefaultPrintHint) {
    AttachControl(kAreaId, area_);
}

uikit::DialogLayout TTestPrintPreviewDlg::Layout() const {
    return {"Apercu avant impression",
            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX,
            0,
            700,
            560,
            kRows,
            uikit::WindowPlacement::kCentreOnWorkArea};
}

bool TTestPrintPreviewDlg::OnInit() {
    BuildToolbar();
    // The callbacks capture this, which holds because the area is a member of the window.
    area_.changed = [this] { UpdatePagePanel(); };
    area_.printRequested = [this] { PrintNow(); };

    // The context must stay open through Paginate, which measures the text on it.
    const PrinterDc printer = printer_.CurrentPrinter();
    if (printer) {
        const std::string name = platform::Narrow(printer_.CurrentPrinterName());
        printHint_ = "Print (" + name + ")|Print the document on " + name;
        area_.SetPages(engine_.Paginate(lines_, title_, printer.get(), PrinterGeometry(printer.get())),
                       PrinterGeometry(printer.get()));
    } else {
        // Without a printer the text is measured on the window's own context against a fallback
        // sheet, so the preview still has pages to show.
        uikit::WindowDC screen(Handle());
        area_.SetPages(engine_.Paginate(lines_, title_, screen.get(), kFallbackGeometry), kFallbackGeometry);
    }
    area_.ShowPage(1);
    LayoutChildren();
    UpdatePagePanel();
    ::SetFocus(area_.Handle());
    // A dialog that has set the focus itself answers false at initialisation, otherwise the system
    // moves the focus to its default control.
    return false;
}

// The structure size has to be sent before any button is added, as the toolbar uses it to tell
// which version of TBBUTTON it receives. The zero bitmap size leaves no room for images, since the
// buttons carry text alone.
void TTestPrintPreviewDlg::BuildToolbar() {
    HWND toolbar = Item(kToolbarId);
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageW(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS | TBSTYLE_EX_MIXEDBUTTONS);
    ::SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    // The buttons point into these strings, so they are all stored before the first pointer is
    // taken: a later push_back could move them. They must also live until TB_ADDBUTTONSW has been
    // sent.
    std::vector<std::wstring> captions;
    for (const Button& button : kButtons)
        captions.push_back(button.caption != nullptr ? platform::Widen(button.caption) : L"");
    std::vector<TBBUTTON> buttons;
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = kButtons[i].id;
        button.fsState = TBSTATE_ENABLED;
        if (kButtons[i].id == 0) {
            button.fsStyle = BTNS_SEP;
        } else {
            // With mixed buttons, a caption shows beside its button only if BTNS_SHOWTEXT is set.
            // The drop-down style splits the zoom button: its body sends a command, its arrow
            // sends TBN_DROPDOWN.
            button.fsStyle =
                BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT | (kButtons[i].id == kZoomId ? BTNS_DROPDOWN : 0);
            button.iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
        }
        buttons.push_back(button);
    }
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
}

// The two bars size themselves first, then the area takes the height left between them. OnInit
// calls this once and each WM_SIZE calls it again.
void TTestPrintPreviewDlg::LayoutChildren() {
    HWND toolbar = Item(kToolbarId);
    HWND status = Item(kStatusId);
    ::SendMessageW(toolbar, TB_AUTOSIZE, 0, 0);
    ::SendMessageW(status, WM_SIZE, 0, 0);
    RECT client{};
    RECT bar{};
    RECT statusRect{};
    ::GetClientRect(Handle(), &client);
    ::GetWindowRect(toolbar, &bar);
    ::GetWindowRect(status, &statusRect);
    // The bar rectangles are in screen coordinates, so just their heights are used. With a client
    // height of 560 and bars of 28 and 22, the area runs from 28 to 538, a height of 510; a window
    // too low for both bars gives 0.
    const int top = bar.bottom - bar.top;
    const int bottom = client.bottom - (statusRect.bottom - statusRect.top);
    ::MoveWindow(area_.Handle(), 0, top, client.right, std::max(0, bottom - top), TRUE);
    // These are right edges, not widths: at a client width of 700 the hint part ends at 580 and -1
    // extends the page part to the border.
    const int parts[] = {std::max(0, static_cast<int>(client.right) - 120), -1};
    ::SendMessageW(status, SB_SETPARTS, std::size(parts), reinterpret_cast<LPARAM>(parts));
    UpdatePagePanel();
}

void TTestPrintPreviewDlg::ShowHint(const std::string& hint) {
    const std::wstring text = L"  " + platform::Widen(LongHint(hint));
    ::SendMessageW(Item(kStatusId), SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TTestPrintPreviewDlg::UpdatePagePanel() {
    const std::wstring text = L" Page: " + std::to_wstring(area_.CurrentPage());
    ::SendMessageW(Item(kStatusId), SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(text.c_str()));
}

// The menu's choice is not returned here: TrackPopupMenu sends it to this window as a WM_COMMAND,
// handled by OnCommand.
void TTestPrintPreviewDlg::ShowZoomMenu() {
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kWholePageId, L"Toute la page");
    ::AppendMenuW(menu, MF_STRING, kPageWidthId, L"Pleine page");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (std::size_t i = 0; i < std::size(kPercents); ++i)
        ::AppendMenuW(menu, MF_STRING, kPercentIds + i, (std::to_wstring(kPercents[i]) + L"%").c_str());
    // TB_GETRECT finds the button by its command identifier and answers in toolbar coordinates.
    // They are mapped to the screen as two points, so the menu opens under the button's lower left
    // corner.
    RECT button{};
    ::SendMessageW(Item(kToolbarId), TB_GETRECT, kZoomId, reinterpret_cast<LPARAM>(&button));
    ::MapWindowPoints(Item(kToolbarId), HWND_DESKTOP, reinterpret_cast<POINT*>(&button), 2);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom, 0, Handle(), nullptr);
    ::DestroyMenu(menu);
}

// Prints without a dialog, on the printer current at this moment, and does nothing when there is
// none. The engine lays the lines out afresh for that printer instead of reusing the displayed
// pages.
void TTestPrintPreviewDlg::PrintNow() {
    const PrinterDc printer = printer_.CurrentPrinter();
    if (printer)
        engine_.Print(printer.get(), lines_, title_);
}

bool TTestPrintPreviewDlg::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
        case kFirstId:
            area_.ShowPage(1);
            return true;
        case kPreviousId:
            area_.ShowPage(area_.CurrentPage() - 1);
            return true;
        case kNextId:
            area_.ShowPage(area_.CurrentPage() + 1);
            return true;
        case kLastId:
            area_.ShowPage(area_.PageCount());
            return true;
        // A click on the body of the zoom button acts as the whole-page choice. The percentage is
        // carried along unchanged in both fitting modes.
        case kZoomId:
        case kWholePageId:
            area_.SetScale({ScaleMode::WholePage, area_.Scale().percent});
            return true;
        case kPageWidthId:
            area_.SetScale({ScaleMode::PageWidth, area_.Scale().percent});
            return true;
        case kPrintId:
            PrintNow();
            return true;
        case kCloseId:
            End(IDCANCEL);
            return true;
        default:
            break;
    }
    // Identifier 304 gives index 1, hence 50 percent; the upper bound follows the size of the
    // table.
    if (id >= kPercentIds && id < kPercentIds + static_cast<int>(std::size(kPercents))) {
        area_.SetScale({ScaleMode::Percent, kPercents[id - kPercentIds]});
        return true;
    }
    return Dialog::OnCommand(id, notifyCode, control);
}

// Returns true when the notification is handled, with the answer for the toolbar in result.
bool TTestPrintPreviewDlg::OnToolbarNotify(const NMHDR& header, INT_PTR& result) {
    switch (header.code) {
        case TBN_DROPDOWN:
            ShowZoomMenu();
            result = TBDDRET_DEFAULT;
            return true;
        case TBN_HOTITEMCHANGE: {
            const auto& change = reinterpret_cast<const NMTBHOTITEM&>(header);
            for (const Button& button : kButtons) {
                // While the pointer leaves the toolbar there is no new item, so the last hint
                // stays in the status bar.
                if (button.id != 0 && button.id == change.idNew && (change.dwFlags & HICF_LEAVING) == 0)
                    ShowHint(button.id == kPrintId ? printHint_ : button.hint);
            }
            result = 0;
            return true;
        }
        case TBN_GETINFOTIPW: {
            // The header is the first member of the larger structure, hence the cast. The const is
            // dropped because the tooltip text is written into the toolbar's buffer, cut to
            // cchTextMax characters including the final null.
            auto& tip = const_cast<NMTBGETINFOTIPW&>(reinterpret_cast<const NMTBGETINFOTIPW&>(header));
            for (const Button& button : kButtons) {
                if (button.id != 0 && button.id == tip.iItem) {
                    const std::wstring text =
                        platform::Widen(ShortHint(button.id == kPrintId ? printHint_ : button.hint));
                    ::lstrcpynW(tip.pszText, text.c_str(), tip.cchTextMax);
                }
            }
            return true;
        }
        default:
            return false;
    }
}

bool TTestPrintPreviewDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
        case WM_SIZE:
            LayoutChildren();
            // False leaves the message to the default handling after the children have been
            // placed.
            return false;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            return header.idFrom == kToolbarId && OnToolbarNotify(header, result);
        }
        case WM_SYSCOMMAND:
            // A window without a menu bar hears Alt with a letter as a menu key.
            if ((wParam & 0xFFF0) == SC_KEYMENU) {
                for (const auto& [key, id] : kAltKeys) {
                    // CharLowerW takes a single character in place of a pointer and returns it the
                    // same way, so Alt+F matches with Caps Lock on too. P means Previous here, and
                    // Print has no letter.
                    if (static_cast<wchar_t>(
                            reinterpret_cast<UINT_PTR>(::CharLowerW(reinterpret_cast<LPWSTR>(lParam)))) == key) {
                        ::SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
                        // True keeps the key from the system menu. A key outside the table, such
                        // as Alt+Space, falls through to false and keeps its usual effect.
                        return true;
                    }
                }
            }
            return false;
        default:
            return Dialog::OnMessage(message, wParam, lParam, result);
    }
}

}  // namespace quillon::printing
