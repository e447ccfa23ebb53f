/*
 * Shows a list of completions in a popup window that never takes the focus, so the editor's window
 * passes it keys and typed text through methods. SetEntries supplies the full list; Show and
 * UpdateFilter narrow it to the typed word in listed_, which holds indices into entries_, while
 * cursor_ tracks the selected and the topmost row of that narrowed list. Moves by key, mouse or
 * scroll bar change cursor_ and then call SelectionMoved, which updates the scroll bar and asks
 * for a repaint. Choosing hides the window, then reports the entry through onChoose and the
 * closing through onClose.
 */
#include "editor/completion_popup.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "core/completion/completion_word.h"
#include "platform/wide.h"
#include "uikit/gdi_scope.h"
#include "uikit/offscreen_canvas.h"
#include "uikit/scroll_request.h"

namespace quillon::editor {

namespace {

constexpr wchar_t kClassName[] = L"QuillonCompletionPopup";
constexpr int kPadding = 3;
constexpr int kColumnGap = 8;
constexpr int kWheelRows = 3;

// The length is passed along, so the text need not end in a terminator.
int TextWidth(HDC dc, std::wstring_view text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A point outside every monitor gets the nearest one. The work area leaves out the taskbar.
RECT WorkAreaAt(POINT point) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

}  // namespace

// The row count is read from settings_, since the parameter has been moved from, so the class must
// declare settings_ before cursor_. At least one row is visible, even for a setting of 0 or less.
CompletionPopup::CompletionPopup(HWND owner, completion::CompletionSettings settings, const LOGFONTW* font)
    : owner_(owner),
      settings_(std::move(settings)),
      cursor_(static_cast<std::size_t>(std::max(settings_.visibleRows, 1))) {
    CreateFonts(font);
    RegisterWindowClass(kClassName, CS_DBLCLKS, nullptr);
    uikit::WindowCreation creation;
    creation.className = kClassName;
    creation.style = WS_POPUP | WS_BORDER | WS_VSCROLL;
    // An owned tool window stays above its owner without a taskbar button; it is never activated.
    creation.exStyle = WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    creation.x = 0;
    creation.y = 0;
    creation.width = settings_.width;
    // A provisional height; MeasureRows sets the real one once there is a window to measure the
    // font with.
    creation.height = 100;
    creation.parent = owner_;
    Create(creation);
    MeasureRows();
}

CompletionPopup::~CompletionPopup() {
    // While this object is still whole: the base class would destroy the window after the fonts are gone.
    Destroy();
}

// Without a font from the caller, the system's message box font is used. The bold font comes from
// the same description with only the weight changed, so that the two match in face and size.
void CompletionPopup::CreateFonts(const LOGFONTW* font) {
    LOGFONTW logFont{};
    if (font != nullptr) {
        logFont = *font;
    } else {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        logFont = metrics.lfMessageFont;
    }
    font_.reset(::CreateFontIndirectW(&logFont));
    logFont.lfWeight = FW_BOLD;
    boldFont_.reset(::CreateFontIndirectW(&logFont));
}

void CompletionPopup::MeasureRows() {
    if (Handle() == nullptr)
        return;
    uikit::WindowDC dc(Handle());
    uikit::ScopedSelectObject selectFont(dc.get(), font_.get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc.get(), &metrics);
    // The 4 extra pixels keep the lines of text apart; PaintRow centres the text in the row. A
    // font 16 pixels high without external leading gives rows of 20.
    rowHeight_ = metrics.tmHeight + metrics.tmExternalLeading + 4;
    spaceWidth_ = TextWidth(dc.get(), L" ");
    // A setting of 0 or less means that the column is made as wide as the given word in the normal
    // font, the one PaintRow draws categories with.
    firstColumnWidth_ = settings_.firstColumnWidth > 0
                            ? settings_.firstColumnWidth
                            : TextWidth(dc.get(), platform::WidenAnsi(settings_.widestFirstColumnWord));

    // The width is the whole window's; the height holds exactly the visible rows.
    RECT frame{0, 0, settings_.width, static_cast<LONG>(cursor_.VisibleRows()) * rowHeight_};
    ::AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    ::SetWindowPos(Handle(), nullptr, 0, 0, settings_.width, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CompletionPopup::SetEntries(completion::CompletionList entries) {
    entries_ = std::move(entries);
    // The rows on show are indices into the old entries, so an open list cannot stay up.
    if (IsOpen())
        Close();
}

// Returns true if the list is now showing. With no match it closes a list left open from before
// and returns false. topLeft is in screen coordinates, at the lower edge of the caret's line.
bool CompletionPopup::Show(POINT topLeft, std::string_view typedWord, int caretLineHeight) {
    if (Handle() == nullptr)
        return false;
    Refilter(typedWord);
    if (listed_.empty()) {
        Close();
        return false;
    }
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const RECT work = WorkAreaAt(topLeft);
    // Keeps the popup inside the work area: with a right edge of 1920 and a width of 400, x = 1700
    // becomes 1520. The inner max covers a work area narrower than the popup, since clamp needs
    // its upper bound not to be below the lower one.
    int x = std::clamp(static_cast<int>(topLeft.x), static_cast<int>(work.left),
                       std::max(static_cast<int>(work.left), static_cast<int>(work.right) - width));
    int y = topLeft.y;
    // A popup that would pass the bottom goes above the caret's line, but only if it fits there.
    // With y = 900, a height of 200, a line of 16 and a bottom of 1040, it would end at 1100, so
    // it moves to 684.
    if (y + height > work.bottom && topLeft.y - caretLineHeight - height >= work.top)
        y = topLeft.y - caretLineHeight - height;
    ::SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return true;
}

// Narrows or widens an open list as the word changes. It never opens a closed one; that takes
// Show.
void CompletionPopup::UpdateFilter(std::string_view typedWord) {
    if (!IsOpen())
        return;
    Refilter(typedWord);
    if (listed_.empty())
        Close();
}

void CompletionPopup::Refilter(std::string_view typedWord) {
    listed_ = entries_.Filter(typedWord);
    // Cursor rows are positions in listed_, so they must be reset to the new count before anything
    // reads them again.
    cursor_.Reset(listed_.size());
    SelectionMoved();
}

// The check lets onClose run only when a visible list really closes, so repeated calls are
// harmless.
void CompletionPopup::Close() {
    if (!IsOpen())
        return;
    ::ShowWindow(Handle(), SW_HIDE);
    if (onClose)
        onClose();
}

// The window's visibility is the only record of being open, so hiding the window by any path
// closes the list.
bool CompletionPopup::IsOpen() const {
    return Handle() != nullptr && ::IsWindowVisible(Handle());
}

std::optional<std::size_t> CompletionPopup::SelectedEntryIndex() const {
    if (listed_.empty())
        return std::nullopt;
    // Turns the selected row into an index into entries_: if listed_ holds 2, 5 and 9 and row 1 is
    // selected, the result is 5.
    return listed_[cursor_.Selected()];
}

// Returns true when the list has used the key, so that the caller does not also apply it to the
// text. A closed list uses none.
bool CompletionPopup::HandleKey(UINT virtualKey) {
    if (!IsOpen())
        return false;
    switch (virtualKey) {
        case VK_UP:
            cursor_.MoveBy(-1);
            break;
        case VK_DOWN:
            cursor_.MoveBy(1);
            break;
        case VK_PRIOR:
            cursor_.PageUp();
            break;
        case VK_NEXT:
            cursor_.PageDown();
            break;
        case VK_HOME:
            cursor_.Home();
            break;
        case VK_END:
            cursor_.End();
            break;
        case VK_RETURN:
        case VK_TAB:
            Choose();
            return true;
        case VK_ESCAPE:
            Close();
            return true;
        default:
            return false;
    }
    SelectionMoved();
    return true;
}

// Typing one of the configured end characters accepts the selected entry. The character itself is
// not handled here; true only tells the caller that a choice was made.
bool CompletionPopup::ChooseOnEndCharacter(char cp1252Character) {
    if (!IsOpen() || !completion::IsEndCharacter(settings_.endCharacters, cp1252Character))
        return false;
    Choose();
    return true;
}

void CompletionPopup::ScrollRows(int rows) {
    // Computed signed, so that scrolling up past the start stops at 0 instead of wrapping: top 2
    // and -3 rows gives -1, hence 0.
    const long top = static_cast<long>(cursor_.Top()) + rows;
    cursor_.ScrollTo(top < 0 ? 0 : static_cast<std::size_t>(top));
    SelectionMoved();
}

void CompletionPopup::Choose() {
    const std::optional<std::size_t> selected = SelectedEntryIndex();
    if (!selected)
        return;
    // The callbacks may change the entries or refill the list: keep the chosen entry.
    const completion::CompletionEntry chosen = entries_.At(*selected);
    ::ShowWindow(Handle(), SW_HIDE);
    // The window is hidden directly and not through Close, so that onChoose comes before onClose.
    // Both find IsOpen false, and a Close call inside them does nothing. Members are still read
    // after onChoose, so it must not destroy this popup.
    if (onChoose)
        onChoose(chosen);
    if (onClose)
        onClose();
}

void CompletionPopup::ChooseRowAt(int clientY, bool choose) {
    // A negative y would turn into a huge position in the unsigned cast, and a row height of 0,
    // before any measuring, would divide by zero.
    if (clientY < 0 || rowHeight_ <= 0)
        return;
    // With rows of 20 pixels, y = 45 is visible position 2. Clicks below the last entry find no
    // row and change nothing.
    const auto row = cursor_.RowAtVisiblePosition(static_cast<std::size_t>(clientY / rowHeight_));
    if (!row)
        return;
    cursor_.Select(*row);
    SelectionMoved();
    if (choose)
        Choose();
}

void CompletionPopup::SelectionMoved() {
    UpdateScrollBar();
    // No erasing is needed, because Paint fills the whole client area itself.
    if (Handle() != nullptr)
        ::InvalidateRect(Handle(), nullptr, FALSE);
}

void CompletionPopup::UpdateScrollBar() {
    if (Handle() == nullptr)
        return;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // Always shown, so that the columns do not move when the list gets shorter.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // The range includes its last value, and Windows stops the thumb at nMax - nPage + 1: 25
    // entries with 10 visible give an nMax of 24 and a last position of 15.
    info.nMax = listed_.empty() ? 0 : static_cast<int>(listed_.size()) - 1;
    info.nPage = static_cast<UINT>(cursor_.VisibleRows());
    info.nPos = static_cast<int>(cursor_.Top());
    ::SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void CompletionPopup::OnVerticalScroll(int request) {
    const uikit::ScrollPlace place{cursor_.Top(), cursor_.VisibleRows(), cursor_.MaxTop()};
    const auto top = uikit::ScrollRequestTarget(Handle(), SB_VERT, request, place);
    if (!top)
        return;
    cursor_.ScrollTo(*top);
    SelectionMoved();
}

// Gives the same layout that Paint uses, measured with a device context of its own, so it can be
// asked for outside painting.
std::optional<CompletionRowLayout> CompletionPopup::RowLayout(std::size_t visiblePosition) const {
    if (Handle() == nullptr)
        return std::nullopt;
    uikit::WindowDC dc(Handle());
    return LayoutRow(dc.get(), visiblePosition);
}

// Places one row's columns in client coordinates without drawing. The position counts from the top
// visible row, and one past the end of the list gives nothing.
std::optional<CompletionRowLayout> CompletionPopup::LayoutRow(HDC dc, std::size_t visiblePosition) const {
    const auto row = cursor_.RowAtVisiblePosition(visiblePosition);
    if (!row)
        return std::nullopt;
    const completion::ShownColumns columns = completion::SplitShownLine(entries_.At(listed_[*row]).shownLine);
    CompletionRowLayout layout;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    const int top = static_cast<int>(visiblePosition) * rowHeight_;
    layout.row = RECT{0, top, client.right, top + rowHeight_};
    layout.category = platform::WidenAnsi(columns.category);
    layout.shownForm = platform::WidenAnsi(columns.shownForm);
    layout.description = platform::WidenAnsi(columns.description);
    layout.selected = *row == cursor_.Selected();
    layout.categoryX = kPadding;
    // With a first column of 60, the category spans 3 to 63 and the shown form starts at 71. The
    // description has no fixed column: it follows the shown form, measured in the bold font it is
    // drawn with.
    layout.categoryRight = kPadding + firstColumnWidth_;
    layout.shownFormX = layout.categoryRight + kColumnGap;
    uikit::ScopedSelectObject selectFont(dc, boldFont_.get());
    layout.descriptionX = layout.shownFormX + TextWidth(dc, layout.shownForm) + spaceWidth_;
    return layout;
}

void CompletionPopup::Paint(HDC target) {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Painted off screen first, then copied in one piece.
    const uikit::OffscreenCanvas canvas(target, client.right, client.bottom);
    const HDC dc = canvas.dc();
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    ::SetBkMode(dc, TRANSPARENT);
    for (std::size_t position = 0; position < cursor_.VisibleRows(); ++position) {
        // Positions past the end of a short list have no layout and keep the plain background.
        if (const auto layout = LayoutRow(dc, position))
            PaintRow(dc, *layout);
    }
    canvas.CopyToTarget();
}

void CompletionPopup::PaintRow(HDC dc, const CompletionRowLayout& layout) {
    if (layout.selected)
        ::FillRect(dc, &layout.row, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    ::SetTextColor(dc, ::GetSysColor(layout.selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the character after it.
    constexpr UINT kFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    {
        uikit::ScopedSelectObject selectFont(dc, font_.get());
        RECT category{layout.categoryX, layout.row.top, layout.categoryRight, layout.row.bottom};
        ::DrawTextW(dc, layout.category.c_str(), static_cast<int>(layout.category.size()), &category, kFlags);
        RECT description{layout.descriptionX, layout.row.top, layout.row.right - kPadding, layout.row.bottom};
        ::DrawTextW(dc, layout.description.c_str(), static_cast<int>(layout.description.size()), &description,
                    kFlags | DT_EXPANDTABS);
    }
    uikit::ScopedSelectObject selectFont(dc, boldFont_.get());
    RECT shown{layout.shownFormX, layout.row.top, layout.row.right - kPadding, layout.row.bottom};
    ::DrawTextW(dc, layout.shownForm.c_str(), static_cast<int>(layout.shownForm.size()), &shown, kFlags);
}

bool CompletionPopup::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_MOUSEACTIVATE:
            // Clicking the list must leave the editor's window active and focused.
            result = MA_NOACTIVATE;
            return true;
        case WM_LBUTTONDOWN:
            ChooseRowAt(GET_Y_LPARAM(lParam), false);
            return true;
        case WM_LBUTTONDBLCLK:
            ChooseRowAt(GET_Y_LPARAM(lParam), true);
            return true;
        case WM_MOUSEWHEEL:
            // A positive delta means the wheel turned away from the user, which scrolls up: 120
            // becomes -3 rows.
            ScrollRows(-GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * kWheelRows);
            return true;
        case WM_VSCROLL:
            OnVerticalScroll(LOWORD(wParam));
            return true;
        case WM_ERASEBKGND:
            // Reports the background as erased, which avoids a flash before Paint fills it off
            // screen.
            result = 1;
            return true;
        case WM_PAINT: {
            const uikit::PaintScope paint(Handle());
            Paint(paint.get());
            return true;
        }
        case WM_PRINTCLIENT:
            // Here the caller supplies the device context in wParam, so no paint scope is opened.
            Paint(reinterpret_cast<HDC>(wParam));
            return true;
        default:
            return false;
    }
}

}  // namespace quillon::editor
