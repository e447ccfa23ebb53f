/*
 * Scrolls a tall link label by moving it as a child window inside a fixed box. Arrange measures
 * the text, sets the scroll range and places the label; ScrollTo limits a position, stores it and
 * moves the label to minus that value. Scroll bar, wheel and keyboard input all end in ScrollTo,
 * so position_, the thumb and the label stay in step. Arrange has to run after the text or font
 * changes, because scrolling relies on the heights it stored.
 */
#include "sharedlib/kyr_scroll_box.h"

#include <algorithm>
#include <utility>

namespace quillon::sharedlib {

bool KyrScrollBox::RegisterControlClass() {
    return RegisterWindowClass(kClassName, 0, ::GetSysColorBrush(COLOR_BTNFACE));
}

void KyrScrollBox::StyleLabel(HFONT font, uikit::LinkLabel::LinkClickHandler onLinkClick) {
    label_.SetFont(font);
    label_.SetOpaque(true);
    label_.SetAutoHeight(true);
    label_.SetUnderlineLinks(true);
    label_.SetHotTracking(true);
    uikit::LinkLabelColours colours;
    colours.link = RGB(49, 106, 197);
    colours.linkHot = RGB(102, 153, 255);
    colours.linkClicked = RGB(102, 153, 255);
    label_.SetColours(colours);
    label_.SetOnLinkClick(std::move(onLinkClick));
}

bool KyrScrollBox::Create(HWND parent, int id, const RECT& bounds) {
    RegisterControlClass();
    uikit::WindowCreation creation = uikit::ChildWindowCreation(kClassName, parent, id, bounds, SIZE{0, 0});
    creation.style |= WS_TABSTOP | WS_VSCROLL | WS_CLIPCHILDREN;
    return Window::Create(creation);
}

bool KyrScrollBox::OnCreate() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    return label_.Create(Handle(), 1, client);
}

void KyrScrollBox::Arrange() {
    RECT bounds{};
    ::GetWindowRect(Handle(), &bounds);
    const int outerWidth = bounds.right - bounds.left;
    pageHeight_ = bounds.bottom - bounds.top;
    int width = outerWidth;
    contentHeight_ = label_.HeightForWidth(width);
    // Text taller than the box needs the scroll bar, which takes width from the label. The
    // narrower label may wrap into more lines, so it is measured again: a box 481 wide with a 17
    // pixel bar leaves 464.
    if (contentHeight_ > pageHeight_) {
        width = outerWidth - ::GetSystemMetrics(SM_CXVSCROLL);
        contentHeight_ = label_.HeightForWidth(width);
    }
    // The range is inclusive, hence the - 1. With content 500 and page 225 the last thumb position
    // is 499 - 225 + 1 = 275, the same limit ScrollTo computes. When the page covers the range,
    // Windows hides the bar.
    SCROLLINFO info{
        sizeof(info), SIF_RANGE | SIF_PAGE, 0, std::max(0, contentHeight_ - 1), static_cast<UINT>(pageHeight_), 0, 0};
    ::SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    ::SetWindowPos(label_.Handle(), nullptr, 0, -position_, width, contentHeight_, SWP_NOZORDER | SWP_NOACTIVATE);
    // The old position is kept where it still fits; shorter text pulls it back to the new limit.
    ScrollTo(position_);
}

void KyrScrollBox::ScrollTo(int position) {
    // The inner max keeps the upper bound at 0 for text shorter than the box, as clamp needs
    // bounds in order.
    position = std::clamp(position, 0, std::max(0, contentHeight_ - pageHeight_));
    position_ = position;
    SCROLLINFO info{sizeof(info), SIF_POS, 0, 0, 0, position, 0};
    ::SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    RECT labelBounds{};
    ::GetWindowRect(label_.Handle(), &labelBounds);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&labelBounds), 2);
    // The label's real place is compared, not position_, so a request that changes nothing moves
    // no window.
    if (labelBounds.top != -position)
        ::SetWindowPos(label_.Handle(), nullptr, 0, -position, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void KyrScrollBox::OnScroll(int request) {
    const int line = std::max(1, label_.LineHeight());
    SCROLLINFO info{sizeof(info), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (request) {
        case SB_LINEUP:
            ScrollTo(position_ - line);
            break;
        case SB_LINEDOWN:
            ScrollTo(position_ + line);
            break;
        case SB_PAGEUP:
            ScrollTo(position_ - pageHeight_);
            break;
        case SB_PAGEDOWN:
            ScrollTo(position_ + pageHeight_);
            break;
        // The position is read from nTrackPos because the one packed into the message has just 16
        // bits.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            ::GetScrollInfo(Handle(), SB_VERT, &info);
            ScrollTo(info.nTrackPos);
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            // Deliberately past the end; ScrollTo cuts it to the last position.
            ScrollTo(contentHeight_);
            break;
        default:
            break;
    }
}

bool KyrScrollBox::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    switch (message) {
        case WM_VSCROLL:
            OnScroll(LOWORD(wParam));
            result = 0;
            return true;
        case WM_MOUSEWHEEL:
            // Three lines per wheel notch: with a line height of 13, a delta of 120 moves 120 * 3
            // * 13 / 120 = 39 pixels, upwards when positive. Multiplying before dividing keeps the
            // small deltas of fine wheels.
            ScrollTo(position_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * std::max(1, label_.LineHeight()) / WHEEL_DELTA);
            result = 0;
            return true;
        case WM_GETDLGCODE:
            // Without this the dialog would use the arrow keys to move the focus, and WM_KEYDOWN
            // would not see them.
            result = DLGC_WANTARROWS;
            return true;
        case WM_KEYDOWN: {
            static constexpr struct {
                WPARAM key;
                int request;
            } kKeys[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                         {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
            for (const auto& key : kKeys) {
                if (key.key == wParam) {
                    OnScroll(key.request);
                    result = 0;
                    return true;
                }
            }
            return false;
        }
        default:
            return false;
    }
}

}  // namespace quillon::sharedlib
