/*
 * Hosts an owner-drawn list box under a thin strip that works as a splitter. SetItems fills items_
 * and the list box in the same order, so the index that Windows hands to DrawItem picks the
 * matching entry. Drawing requests and double clicks reach the panel because it is the list box's
 * parent, whereas the mouse entering and leaving is seen through a subclass of the list box. A
 * splitter drag changes only listHeight_ and then calls onHeightChange; OnSize fits the list box
 * to whatever size the panel is given.
 */
#include "analysis/error_list_panel.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/wide.h"
#include "uikit/gdi_scope.h"

namespace quillon::analysis {
namespace {

constexpr int kListBoxId = 1;
constexpr int kPictureSize = 16;
constexpr int kPictureOffset = 1;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 2;
constexpr UINT_PTR kSubclassId = 1;

// Owns a memory device context for one scope. Copying is ruled out because two owners would delete
// the same context.
class MemoryDC {
public:
    MemoryDC() : dc_(::CreateCompatibleDC(nullptr)) {}
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    ~MemoryDC() {
        if (dc_ != nullptr)
            ::DeleteDC(dc_);
    }
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// The zero sizes load the bitmap at its own size. A failed load gives an empty handle, which
// LoadPictures tests.
platform::BitmapHandle LoadPicture(HMODULE module, const wchar_t* name) {
    return platform::BitmapHandle(
        static_cast<HBITMAP>(::LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

// The context is local because a bitmap must not stay selected in one while an image list reads
// it. Locals end in reverse order, so the selection goes before the context does.
COLORREF TransparentColourOf(HBITMAP picture) {
    MemoryDC dc;
    const uikit::ScopedSelectObject selected(dc.get(), picture);
    return ::GetPixel(dc.get(), 1, 1);
}

}  // namespace

ErrorListPanel::ErrorListPanel() = default;
ErrorListPanel::~ErrorListPanel() = default;

bool ErrorListPanel::Create(HWND parent, int id, HMODULE pictures) {
    RegisterWindowClass(kClassName, CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    LoadPictures(pictures);
    // Hidden until the error finder has something to show.
    uikit::WindowCreation creation =
        uikit::ChildWindowCreation(kClassName, parent, id, RECT{0, 0, 0, PanelHeight()}, SIZE{0, 0});
    // WS_VISIBLE is left out, and WS_CLIPCHILDREN keeps the panel's background from being painted
    // over the list box.
    creation.style = WS_CHILD | WS_CLIPCHILDREN;
    return Window::Create(creation);
}

void ErrorListPanel::LoadPictures(HMODULE module) {
    platform::BitmapHandle warning = LoadPicture(module, L"WARNING");
    platform::BitmapHandle error = LoadPicture(module, L"ERROR");
    // Both pictures or neither: one missing leaves pictures_ and the two indexes as they were.
    if (!warning.get() || !error.get())
        return;
    pictures_.reset(::ImageList_Create(kPictureSize, kPictureSize, ILC_COLOR24 | ILC_MASK, 2, 0));
    if (!pictures_.get())
        return;
    // Each picture is transparent where it has the colour of its pixel (1, 1).
    warningPicture_ = ::ImageList_AddMasked(pictures_.get(), warning.get(), TransparentColourOf(warning.get()));
    // A failed add returns -1, which DrawItem treats as having no picture.
    errorPicture_ = ::ImageList_AddMasked(pictures_.get(), error.get(), TransparentColourOf(error.get()));
}

bool ErrorListPanel::OnCreate() {
    const uikit::WindowDC screen(nullptr);
    // Eight points in pixels: at 96 dpi, 8 * 96 / 72 rounds to 11. The minus sign asks for that
    // character height rather than a cell height.
    const int height = -::MulDiv(8, ::GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    font_.reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif"));
    // The width is 0 until OnSize sets it. LBS_NOTIFY is what makes the list box report double
    // clicks, and without LBS_SORT the items keep the order they are added in.
    listBox_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                                 WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                 0, kSplitterHeight, 0, listHeight_, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListBoxId)), ::GetModuleHandleW(nullptr),
                                 nullptr);
    if (listBox_ == nullptr)
        return false;
    ::SendMessageW(listBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    ::SendMessageW(listBox_, LB_SETITEMHEIGHT, 0, kItemHeight);
    ::SetWindowSubclass(listBox_, &ErrorListPanel::ListBoxSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

void ErrorListPanel::OnDestroy() {
    // The subclass holds a raw pointer to this panel, so it is detached here instead of being left
    // on the list box.
    if (listBox_ != nullptr)
        ::RemoveWindowSubclass(listBox_, &ErrorListPanel::ListBoxSubclass, kSubclassId);
    listBox_ = nullptr;
}

void ErrorListPanel::SetItems(const std::vector<ErrorListItem>& items) {
    ::SendMessageW(listBox_, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(listBox_, LB_RESETCONTENT, 0, 0);
    // Replaced before the strings are added, so that DrawItem finds an entry for every row the
    // list box knows. The strings are widened copies, while the drawing itself reads items_.
    items_ = items;
    for (const ErrorListItem& item : items_) {
        const std::wstring text = platform::WidenAnsi(item.text);
        ::SendMessageW(listBox_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SendMessageW(listBox_, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(listBox_, nullptr, TRUE);
}

void ErrorListPanel::Clear() {
    SetItems({});
}

void ErrorListPanel::SetHint(std::wstring hint) {
    hint_ = std::move(hint);
}

void ErrorListPanel::Show(bool visible) {
    ::ShowWindow(Handle(), visible ? SW_SHOW : SW_HIDE);
}

bool ErrorListPanel::IsShown() const {
    // The style bit tells whether the panel itself is shown; IsWindowVisible would also say no
    // while a parent is hidden.
    return Handle() != nullptr && (::GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

// The strip left free at the top is the panel's own surface, where the splitter receives its mouse
// messages. A panel lower than the strip gives a list height of 0, not a negative one.
bool ErrorListPanel::OnSize(int width, int height) {
    ::MoveWindow(listBox_, 0, kSplitterHeight, width, std::max(0, height - kSplitterHeight), TRUE);
    return true;
}

bool ErrorListPanel::OnCommand(int id, int notifyCode, HWND) {
    if (id != kListBoxId || notifyCode != LBN_DBLCLK)
        return false;
    // The selected index is passed on unchecked, so the callback must cope with LB_ERR (-1).
    if (onDoubleClick)
        onDoubleClick(static_cast<int>(::SendMessageW(listBox_, LB_GETCURSEL, 0, 0)));
    return true;
}

bool ErrorListPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_MEASUREITEM:
            // The item height is fixed.
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
            result = TRUE;
            return true;
        case WM_DRAWITEM:
            DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            result = TRUE;
            return true;
        case WM_SETCURSOR:
            // The list box's cursor messages arrive here too, since a child offers them to its
            // parent first. Declining them keeps the sizing cursor on the strip.
            if (reinterpret_cast<HWND>(wParam) != Handle())
                return false;
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
            result = TRUE;
            return true;
        case WM_LBUTTONDOWN: {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ::ClientToScreen(Handle(), &at);
            // Screen coordinates, because client coordinates would shift whenever the layout moves
            // the panel during the drag.
            BeginSplitterDrag(at.y);
            result = 0;
            return true;
        }
        case WM_MOUSEMOVE:
            if (dragging_) {
                POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
                ::ClientToScreen(Handle(), &at);
                DragSplitter(at.y);
            }
            result = 0;
            return true;
        case WM_LBUTTONUP:
            if (dragging_)
                ::ReleaseCapture();
            result = 0;
            return true;
        // The one place where a drag ends. ReleaseCapture on button up leads here, and so does
        // another window taking the capture, so dragging_ cannot stay set without the mouse.
        case WM_CAPTURECHANGED:
            dragging_ = false;
            result = 0;
            return true;
        default:
            return false;
    }
}

// Remembers where the drag began, so that each move is measured from the start and rounding or
// clamping on the way does not add up. The capture keeps the moves coming when the pointer leaves
// the thin strip.
void ErrorListPanel::BeginSplitterDrag(int screenY) {
    dragging_ = true;
    dragStartY_ = screenY;
    dragStartHeight_ = listHeight_;
    ::SetCapture(Handle());
}

void ErrorListPanel::DragSplitter(int screenY) {
    // The list may grow until the editor above keeps a few lines.
    RECT parent{};
    ::GetClientRect(::GetParent(Handle()), &parent);
    // At most half of the parent's client height, but never below the minimum, because std::clamp
    // needs its lower bound not to exceed the upper one.
    const int largest = std::max(kMinimumListHeight, static_cast<int>(parent.bottom - parent.top) / 2);
    // Moving up enlarges the list: a drag from y 500 to y 470 with a starting height of 70 gives
    // 100.
    const int height = std::clamp(dragStartHeight_ + dragStartY_ - screenY, kMinimumListHeight, largest);
    // Moves that leave the height unchanged, such as those beyond a limit, cause no new layout.
    if (height == listHeight_)
        return;
    listHeight_ = height;
    if (onHeightChange)
        onHeightChange();
}

void ErrorListPanel::DrawItem(const DRAWITEMSTRUCT& draw) {
    // Windows sends item -1 to have the focus drawn in an empty list box. The first test catches
    // it, and the second keeps the index within items_.
    if (draw.itemID == static_cast<UINT>(-1) || draw.itemID >= items_.size())
        return;
    const ErrorListItem& item = items_[draw.itemID];
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    ::FillRect(draw.hDC, &draw.rcItem, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const int picture = item.isError ? errorPicture_ : warningPicture_;
    if (item.isCheck) {
        // A shared system icon: never destroyed.
        ::DrawIconEx(draw.hDC, draw.rcItem.left + kPictureOffset, draw.rcItem.top + kPictureOffset,
                     ::LoadIconW(nullptr, IDI_INFORMATION), kPictureSize, kPictureSize, 0, nullptr, DI_NORMAL);
    } else if (pictures_.get() && picture >= 0) {
        ::ImageList_Draw(pictures_.get(), picture, draw.hDC, draw.rcItem.left + kPictureOffset,
                         draw.rcItem.top + kPictureOffset, ILD_TRANSPARENT);
    }
    const std::wstring text = platform::WidenAnsi(item.text);
    // The text is drawn over the background filled above. Mode and colour are put back afterwards
    // because the context belongs to the list box.
    const int previousMode = ::SetBkMode(draw.hDC, TRANSPARENT);
    const COLORREF previousColour =
        ::SetTextColor(draw.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::ExtTextOutW(draw.hDC, draw.rcItem.left + kTextLeft, draw.rcItem.top + kTextTop, ETO_CLIPPED, &draw.rcItem,
                  text.c_str(), static_cast<UINT>(text.size()), nullptr);
    ::SetTextColor(draw.hDC, previousColour);
    ::SetBkMode(draw.hDC, previousMode);
    // Drawn last, since the focus rectangle is XORed onto the pixels already there.
    if ((draw.itemState & ODS_FOCUS) != 0)
        ::DrawFocusRect(draw.hDC, &draw.rcItem);
}

// Turns the stream of mouse moves into one enter and one leave, with mouseInList_ as the memory
// between them. Each message still goes on to the list box, so its own behaviour is unchanged.
LRESULT CALLBACK
ErrorListPanel::ListBoxSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* panel = reinterpret_cast<ErrorListPanel*>(data);
    if (message == WM_MOUSEMOVE && !panel->mouseInList_) {
        panel->mouseInList_ = true;
        // A leave request is used up by the WM_MOUSELEAVE it produces, so it is made anew on every
        // entry.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
        ::TrackMouseEvent(&track);
        if (panel->onHint)
            panel->onHint(panel->hint_);
    } else if (message == WM_MOUSELEAVE) {
        panel->mouseInList_ = false;
        if (panel->onHint)
            panel->onHint(std::wstring());
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace quillon::analysis
