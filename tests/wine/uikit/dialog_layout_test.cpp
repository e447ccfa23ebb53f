// Dialogs built from one table: the template's controls, their texts and styles, their pixel rectangles, the
// window's client size and place, and our own controls made from a row with their objects attached.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "dialog_probe.h"
#include "platform/wide.h"
#include "uikit/dialog.h"
#include "uikit/dialog_layout.h"
#include "uikit/window.h"

namespace quillon::uikit {
namespace {

using testing::ClassOf;
using testing::TextOf;

constexpr wchar_t kOwnClassName[] = L"QuillonTestOwnControl";

// One of our own controls: counts what its object sees.
class OwnControl : public Window {
public:
    // Static, so that the constexpr ControlClass below can hold it as a plain function pointer.
    static bool Register() { return RegisterWindowClass(kOwnClassName); }

    // Stays 0 if the object is attached only after its window was created, since OnCreate would
    // then have gone by without it.
    int creations = 0;
    // Only the handle is kept; the font belongs to the dialog.
    HFONT font = nullptr;

protected:
    bool OnCreate() override {
        ++creations;
        return true;
    }
    // Claims WM_SETFONT alone, and fills in the result only for that message.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_SETFONT)
            return false;
        font = reinterpret_cast<HFONT>(wParam);
        result = 0;
        return true;
    }
};

// Pairs the class name with the function that registers it, so that a row can name our control
// just as it names kEdit or kButton.
constexpr ControlClass kOwnClass{0, kOwnClassName, &OwnControl::Register};

// clang-format off
constexpr DialogRow kRows[] = {
    {kUnnamedControl, kStatic, "Étiquette :", SS_LEFT, 0, 10, 12, 90, 16},
    {101, kEdit, "déjà là", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 100, 10, 200, 22},
    {kUnnamedControl, kStatic, "Seconde étiquette", SS_LEFT | SS_NOPREFIX, 0, 10, 40, 90, 16},
    {102, kListBox, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, WS_EX_CLIENTEDGE, 100, 40, 200, 61},
    {103, kOwnClass, "à moi", WS_TABSTOP, 0, 10, 110, 290, 30},
    {IDOK, kButton, "&Valider", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 225, 150, 75, 25},
};
// clang-format on

constexpr int kClientWidth = 310;
// The lowest row ends at 150 + 25 = 175 and the widest ones end at x = 300, so 310 by 185 leaves
// ten pixels free on the right and at the bottom.
constexpr int kClientHeight = 185;

// The dialog under test, with its own control as a member, so the control object outlives the
// window and can still be read after the window is destroyed.
class TableDialog : public Dialog {
public:
    // The object is tied to id 103 before any window exists; creation messages would otherwise
    // pass before it could see them.
    explicit TableDialog(WindowPlacement placement = WindowPlacement::kCentreOnWorkArea) : placement_(placement) {
        AttachControl(103, own);
    }

    OwnControl own;
    // Where control 103 stood when OnInit ran, in the dialog's client coordinates. It is recorded
    // then because a look after creation could not tell whether the row's pixel place was applied
    // before or after OnInit.
    RECT ownAtInit{};

protected:
    DialogLayout Layout() const override {
        return {"Tableau éprouvé", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                WS_EX_TOOLWINDOW,  kClientWidth,
                kClientHeight,     kRows,
                placement_};
    }
    bool OnInit() override {
        ::GetWindowRect(Item(103), &ownAtInit);
        ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&ownAtInit), 2);
        return true;
    }

private:
    WindowPlacement placement_;
};

// The whole window rectangle, borders included, moved from screen to parent client coordinates.
// The count of 2 makes MapWindowPoints treat the RECT as its two corner points.
RECT BoundsInParent(HWND child) {
    RECT bounds{};
    ::GetWindowRect(child, &bounds);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

// Prints left, top, width and height, the order a row uses: {10, 110, 300, 140} reads "{10, 110,
// 290, 30}".
std::string Describe(const RECT& rect) {
    return "{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right - rect.left) + ", " + std::to_string(rect.bottom - rect.top) + "}";
}

// Integer division drops half a pixel when a side is odd, which is why the placement checks allow
// a difference of 1.
POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

TEST(DialogLayout, EveryRowBecomesItsControlInTabOrderAtItsPixelRectangle) {
    TableDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    const HWND window = dialog.Handle();

    EXPECT_EQ(TextOf(window), L"Tableau éprouvé");
    RECT client{};
    ::GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    EXPECT_EQ(client.right, kClientWidth);
    EXPECT_EQ(client.bottom, kClientHeight);
    EXPECT_NE(::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0) << "the table's extended style";
    EXPECT_FALSE(::IsWindowVisible(window)) << "a modeless dialog waits to be shown";

    // One class name for each row of kRows, in the same order; a row added there needs its name
    // here.
    const wchar_t* const classes[] = {L"Static", L"Edit", L"Static", L"ListBox", kOwnClassName, L"Button"};
    // GW_CHILD gives the first child in z-order and GW_HWNDNEXT the one after it. The dialog
    // manager walks the same order for the Tab key, so matching the rows one by one proves the tab
    // order.
    HWND child = ::GetWindow(window, GW_CHILD);
    for (std::size_t i = 0; i < std::size(kRows); ++i, child = ::GetWindow(child, GW_HWNDNEXT)) {
        const DialogRow& row = kRows[i];
        SCOPED_TRACE(platform::Narrow(platform::Widen(row.caption)) + " (row " + std::to_string(i) + ")");
        // Fatal, because the calls below need a real window.
        ASSERT_NE(child, nullptr) << "fewer controls than rows";
        EXPECT_EQ(::GetDlgCtrlID(child), row.id);
        EXPECT_EQ(ClassOf(child), classes[i]);
        EXPECT_EQ(TextOf(child), platform::Widen(row.caption));
        const auto style = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_STYLE));
        // Only the bits the table asks for are compared, since a control may carry further style
        // bits of its own.
        EXPECT_EQ(style & (row.style | WS_CHILD | WS_VISIBLE), row.style | WS_CHILD | WS_VISIBLE) << std::hex << style;
        const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrW(child, GWL_EXSTYLE));
        EXPECT_EQ(exStyle & row.exStyle, row.exStyle) << std::hex << exStyle;
        // A row holds width and height where a RECT holds edges: the edit row 100, 10, 200, 22
        // becomes {100, 10, 300, 32}.
        const RECT expected{row.x, row.y, row.x + row.width, row.y + row.height};
        const RECT actual = BoundsInParent(child);
        EXPECT_TRUE(::EqualRect(&expected, &actual)) << Describe(actual) << " instead of " << Describe(expected);
    }
    EXPECT_EQ(child, nullptr) << "more controls than rows";
}

TEST(DialogLayout, OwnControlOfARowGetsItsObjectFromCreationOnAndIsInPlaceForOnInit) {
    TableDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(nullptr));
    const HWND control = dialog.Item(103);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(dialog.own.Handle(), control);
    EXPECT_EQ(dialog.own.creations, 1) << "OnCreate runs for a control made by the dialog manager";
    EXPECT_EQ(dialog.own.font, reinterpret_cast<HFONT>(::SendMessageW(dialog.Handle(), WM_GETFONT, 0, 0)))
        << "the dialog's font reaches the object";
    // Row 103 starts at 10, 110 and is 290 by 30, so it ends at 300, 140.
    const RECT expected{10, 110, 300, 140};
    EXPECT_TRUE(::EqualRect(&expected, &dialog.ownAtInit)) << Describe(dialog.ownAtInit);

    ::DestroyWindow(dialog.Handle());
    EXPECT_EQ(dialog.own.Handle(), nullptr) << "the object forgets its window with the dialog";
}

TEST(DialogLayout, TheWindowIsSizedAndPlacedAsTheTableSays) {
    // Its centre is 20 + 250 = 270 across and 30 + 200 = 230 down. That tells the two centred
    // cases apart unless the work area has the same centre.
    const HWND owner = ::CreateWindowExW(0, L"STATIC", L"Propriétaire", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 500,
                                         400, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    RECT ownerFrame{};
    ::GetWindowRect(owner, &ownerFrame);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);

    const struct {
        const char* label;
        WindowPlacement placement;
        // Null marks the case that must not be centred.
        const RECT* centredOn;
    } cases[] = {
        {"centred on the work area", WindowPlacement::kCentreOnWorkArea, &work},
        {"centred on its owner", WindowPlacement::kCentreOnOwner, &ownerFrame},
        {"sized only", WindowPlacement::kSizeOnly, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TableDialog dialog(c.placement);
        // The owner is given in each case, so the first one also shows that an owner does not draw
        // the dialog away from the work area's centre.
        ASSERT_TRUE(dialog.CreateModeless(owner));
        RECT client{};
        ::GetClientRect(dialog.Handle(), &client);
        EXPECT_EQ(client.right, kClientWidth);
        EXPECT_EQ(client.bottom, kClientHeight);
        RECT frame{};
        ::GetWindowRect(dialog.Handle(), &frame);
        if (c.centredOn != nullptr) {
            EXPECT_NEAR(Centre(frame).x, Centre(*c.centredOn).x, 1) << Describe(frame);
            EXPECT_NEAR(Centre(frame).y, Centre(*c.centredOn).y, 1) << Describe(frame);
        } else {
            EXPECT_NE(Centre(frame).x, Centre(work).x) << "left where the template put it: " << Describe(frame);
        }
    }
    ::DestroyWindow(owner);
}

TEST(DialogLayout, ModalDialogFromATableIsPlacedBeforeItShows) {
    TableDialog dialog;
    RECT edit{};
    bool visibleAtFirstTick = false;
    // The probe has to exist before ShowModal, which returns only once the dialog is closed; this
    // step runs inside that call.
    testing::DialogProbe probe({[&](HWND window) {
        visibleAtFirstTick = ::IsWindowVisible(window) != FALSE;
        edit = BoundsInParent(::GetDlgItem(window, 101));
        testing::PressKey(::GetFocus(), VK_ESCAPE);
    }});
    EXPECT_EQ(dialog.ShowModal(nullptr), IDCANCEL);
    EXPECT_TRUE(visibleAtFirstTick);
    // The edit row again: 100 + 200 = 300 and 10 + 22 = 32.
    const RECT expected{100, 10, 300, 32};
    EXPECT_TRUE(::EqualRect(&expected, &edit)) << Describe(edit);
}

}  // namespace
}  // namespace quillon::uikit
