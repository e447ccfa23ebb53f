/*
 * Puts a group box in a recording host window and checks it from outside, through window messages
 * and styles. Controls created inside the box send their messages to it as their parent, and the
 * tests look in the host's records to see that these were passed on and that the host's answers
 * came back. Other tests cover the caption, the content area, the mouse and what remains once the
 * parent is destroyed.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_window.h"
#include "uikit/kyr_group_box.h"

namespace quillon::uikit {
namespace {

using testing::HostWindow;

constexpr int kBoxId = 300;
// Differs from the box's id, so the host's records tell a command of the child from one of the
// box.
constexpr int kChildId = 301;

class KyrGroupBoxTest : public ::testing::Test {
protected:
    KyrGroupBoxTest() : host_(300, 200) {
        // An EXPECT because a constructor cannot use ASSERT. The box comes out 185 by 105 pixels
        // despite the rectangle given here, and the content areas below are worked out from that
        // size.
        EXPECT_TRUE(box_.Create(host_.Handle(), kBoxId, {10, 10, 10, 10}, L"Options"));
    }

    // The parent is the box and not the host, so whatever the child reports reaches the box first.
    // For a child window the menu argument carries its id.
    HWND AddChild(const wchar_t* className, DWORD style) {
        const RECT area = box_.ContentArea();
        return ::CreateWindowExW(0, className, L"Enfant", WS_CHILD | WS_VISIBLE | style, area.left, area.top, 80, 22,
                                 box_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)),
                                 ::GetModuleHandleW(nullptr), nullptr);
    }

    // Declared before the box, which needs its handle for its creation.
    HostWindow host_;
    TKyrGroupBox box_;
};

TEST_F(KyrGroupBoxTest, IsTheSystemsGroupBoxAtItsDefaultSizeWithoutTabStop) {
    wchar_t className[32] = {};
    ::GetClassNameW(box_.Handle(), className, 32);
    // Window class names do not depend on case, so the comparison ignores it.
    EXPECT_EQ(_wcsicmp(className, L"Button"), 0) << className;
    const LONG_PTR style = ::GetWindowLongPtrW(box_.Handle(), GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style & WS_TABSTOP, 0);
    // Without this class style Windows sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
    EXPECT_NE(::GetClassLongPtrW(box_.Handle(), GCL_STYLE) & CS_DBLCLKS, 0u) << "double clicks are not delivered";
    RECT bounds{};
    ::GetWindowRect(box_.Handle(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 185);
    EXPECT_EQ(bounds.bottom - bounds.top, 105);
}

TEST_F(KyrGroupBoxTest, CaptionIsTheWindowTextReadBackUpTo512Characters) {
    EXPECT_EQ(box_.Caption(), L"Options");
    box_.SetCaption(L"R\u00E9pertoire");
    EXPECT_EQ(box_.Caption(), L"R\u00E9pertoire");
    // Longer than the limit on purpose: of 600 characters the first 512 must come back.
    box_.SetCaption(std::wstring(600, L'x'));
    EXPECT_EQ(box_.Caption(), std::wstring(512, L'x'));
}

TEST_F(KyrGroupBoxTest, ContentAreaIsInsetByTheBorderAndSixMoreAtTheTop) {
    struct Case {
        int border;
        // With the box at 185 by 105, a border of 8 gives left 8, top 8 + 6 = 14, right 185 - 8 =
        // 177 and bottom 105 - 8 = 97.
        RECT expected;
    } const cases[] = {{8, {8, 14, 177, 97}}, {0, {0, 6, 185, 105}}, {12, {12, 18, 173, 93}}};
    for (const Case& c : cases) {
        // A case equal to the default sets nothing and so checks the width the box starts with. It
        // has to come before the cases that change the width.
        if (c.border != TKyrGroupBox::kDefaultBorderWidth)
            box_.SetBorderWidth(c.border);
        EXPECT_EQ(box_.BorderWidth(), c.border);
        const RECT area = box_.ContentArea();
        EXPECT_EQ(area.left, c.expected.left) << c.border;
        EXPECT_EQ(area.top, c.expected.top) << c.border;
        EXPECT_EQ(area.right, c.expected.right) << c.border;
        EXPECT_EQ(area.bottom, c.expected.bottom) << c.border;
    }
}

TEST_F(KyrGroupBoxTest, ChildrenNotificationsReachTheParentWindow) {
    const HWND button = AddChild(L"BUTTON", BS_PUSHBUTTON);
    ASSERT_NE(button, nullptr);
    ::SendMessageW(button, BM_CLICK, 0, 0);
    // The button reports its click to the box, its parent; the host sees it because the box passes
    // it on, once and with the sender unchanged.
    ASSERT_EQ(host_.Commands().size(), 1u);
    EXPECT_EQ(host_.Commands()[0].id, kChildId);
    EXPECT_EQ(host_.Commands()[0].notifyCode, BN_CLICKED);
    EXPECT_EQ(host_.Commands()[0].control, button);

    NMHDR header{button, kChildId, NM_CLICK};
    // The 7 is the host's own answer in OnNotify. Getting it back here shows that the box returns
    // the parent's result too, which some notifications depend on.
    EXPECT_EQ(::SendMessageW(box_.Handle(), WM_NOTIFY, kChildId, reinterpret_cast<LPARAM>(&header)), 7);
    ASSERT_EQ(host_.NotificationsFrom().size(), 1u);
    EXPECT_EQ(host_.NotificationsFrom()[0], static_cast<UINT_PTR>(kChildId));

    // A label inside the box is coloured by the window that holds the box.
    const HWND label = AddChild(L"STATIC", SS_LEFT);
    const HDC dc = ::GetDC(label);
    const auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(
        box_.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    ::ReleaseDC(label, dc);
    // The brush travels back as the message result, so losing that result would leave the label in
    // the wrong colour.
    EXPECT_EQ(brush, host_.StaticBrush());

    // A trackbar's moves and an owner-drawn control's drawing go to the dialog too.
    ::SendMessageW(box_.Handle(), WM_HSCROLL, TB_LINEDOWN, reinterpret_cast<LPARAM>(button));
    // Sent by hand with the push button as the sender, since the test is about the box passing the
    // messages on and not about who drew or scrolled.
    DRAWITEMSTRUCT draw{};
    draw.CtlID = kChildId;
    draw.hwndItem = button;
    ::SendMessageW(box_.Handle(), WM_DRAWITEM, kChildId, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(host_.ControlMessages(), (std::vector<UINT>{WM_HSCROLL, WM_DRAWITEM}));
}

TEST_F(KyrGroupBoxTest, TakesTheMouseAndReportsDoubleClicksWithoutTakingTheFocus) {
    RECT bounds{};
    ::GetWindowRect(box_.Handle(), &bounds);
    // WM_NCHITTEST takes screen coordinates, while the mouse messages below take client ones.
    const LPARAM inside = MAKELPARAM(bounds.left + 50, bounds.top + 50);
    // An ordinary group box answers HTTRANSPARENT and lets the mouse fall through to what lies
    // behind it.
    EXPECT_EQ(::SendMessageW(box_.Handle(), WM_NCHITTEST, 0, inside), HTCLIENT);

    ::SetFocus(host_.Handle());
    ::SendMessageW(box_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    ::SendMessageW(box_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    ::SendMessageW(box_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(50, 50));
    ::SendMessageW(box_.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(50, 50));
    EXPECT_NE(::GetFocus(), box_.Handle());
    // A button captures the mouse while it is pressed; a capture left behind would keep later
    // clicks from other windows.
    EXPECT_EQ(::GetCapture(), nullptr);
    // Two presses but one command: the single click is not reported, the double click is.
    ASSERT_EQ(host_.Commands().size(), 1u);
    EXPECT_EQ(host_.Commands()[0].id, kBoxId);
    EXPECT_EQ(host_.Commands()[0].notifyCode, BN_DOUBLECLICKED);
}

TEST_F(KyrGroupBoxTest, DestroyedWithItsParentWithoutDanglingHandle) {
    ::DestroyWindow(host_.Handle());
    // The object is still alive while its window is gone. Its destructor runs later, with the
    // fixture, and must not find the handle of a dead window.
    EXPECT_EQ(box_.Handle(), nullptr);
}

}  // namespace
}  // namespace quillon::uikit
