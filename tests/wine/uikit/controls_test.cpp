// The typed control views, over the real controls of a dialog built from a table: what they set is what the
// controls answer to their own messages, and what a user does through the controls is what they read.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/controls.h"
#include "uikit/dialog.h"

namespace quillon::uikit {
namespace {

// The radio ids must stay consecutive and in button order. The group test passes only the first
// and the last of them and expects index 0 to mean 101 and index 2 to mean 103.
enum : int { kCheckId = 100, kFirstRadioId, kSecondRadioId, kThirdRadioId, kEditId, kListId, kComboId };

// clang-format off
constexpr DialogRow kRows[] = {
    {kCheckId, kButton, "&Cocher", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 10, 10, 120, 18},
    {kFirstRadioId, kButton, "&Un", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 0, 10, 32, 120, 18},
    {kSecondRadioId, kButton, "&Deux", BS_AUTORADIOBUTTON, 0, 10, 52, 120, 18},
    {kThirdRadioId, kButton, "&Trois", BS_AUTORADIOBUTTON, 0, 10, 72, 120, 18},
    {kEditId, kEdit, "", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE, 140, 10, 150, 22},
    {kListId, kListBox, "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 140, 40, 150, 60},
    {kComboId, kComboBox, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, 140, 110, 150, 120},
};
// clang-format on

class ControlsDialog : public Dialog {
protected:
    // The style has no WS_VISIBLE, so the window stays hidden until the fixture shows it.
    DialogLayout Layout() const override {
        return {"Contrôles", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 300, 140, kRows};
    }
};

class ControlsTest : public ::testing::Test {
protected:
    // A child window counts as visible only while its parent is visible too, so the dialog is
    // shown here before a test asks about visibility or focus. A failed ASSERT in SetUp keeps the
    // test body from running.
    void SetUp() override {
        ASSERT_TRUE(dialog.CreateModeless(nullptr));
        ::ShowWindow(dialog.Handle(), SW_SHOW);
    }
    HWND Item(int id) const { return dialog.Item(id); }

    // googletest builds a new fixture for each test, so the lists start empty and the buttons
    // unchecked whatever ran before.
    ControlsDialog dialog;
};

TEST_F(ControlsTest, CheckBoxAndRadioGroupReadAndSetTheButtonsState) {
    const CheckBox check(Item(kCheckId));
    EXPECT_FALSE(check.Checked());
    check.SetChecked(true);
    // The button is asked directly, so a view that only remembered what it was told would fail.
    EXPECT_EQ(::SendMessageW(Item(kCheckId), BM_GETCHECK, 0, 0), BST_CHECKED);
    ::SendMessageW(Item(kCheckId), BM_CLICK, 0, 0);
    EXPECT_FALSE(check.Checked()) << "a click clears it again";

    const RadioGroup group(dialog.Handle(), kFirstRadioId, kThirdRadioId);
    EXPECT_EQ(group.SelectedIndex(), -1) << "none checked yet";
    group.Select(2);
    EXPECT_EQ(group.SelectedIndex(), 2);
    EXPECT_EQ(::IsDlgButtonChecked(dialog.Handle(), kThirdRadioId), BST_CHECKED);
    group.Select(1);
    // Index 1 is id 102, so choosing it must clear id 103, which was checked just above.
    EXPECT_EQ(::IsDlgButtonChecked(dialog.Handle(), kThirdRadioId), BST_UNCHECKED) << "one checked at a time";
    ::SendMessageW(Item(kFirstRadioId), BM_CLICK, 0, 0);
    // An automatic radio button clears the others of its group when clicked. The group runs from
    // the WS_GROUP on the first radio button to the WS_GROUP on the edit control.
    EXPECT_EQ(group.SelectedIndex(), 0) << "the user's click";
}

TEST_F(ControlsTest, EditBoxTextSelectionAndTheCommonStates) {
    const EditBox edit(Item(kEditId));
    edit.SetText(L"été chaud");
    wchar_t text[32] = {};
    ::GetWindowTextW(Item(kEditId), text, 32);
    EXPECT_STREQ(text, L"été chaud");
    edit.SelectAll();
    // Both start with values other than the expected 0 and 9, so a message that wrote nothing
    // would fail the checks.
    DWORD start = 1, end = 0;
    ::SendMessageW(Item(kEditId), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    // Three letters, a space and five letters make nine UTF-16 units.
    EXPECT_EQ(end, 9u);
    ::SendMessageW(Item(kEditId), WM_CHAR, L'!', 1);
    EXPECT_EQ(edit.Text(), L"!") << "typing replaces the selection";
    edit.SetMargins(3, 5);
    const auto margins = ::SendMessageW(Item(kEditId), EM_GETMARGINS, 0, 0);
    // The left margin comes back in the low word and the right one in the high word; 3 and 5
    // differ so that a swap would show.
    EXPECT_EQ(LOWORD(margins), 3);
    EXPECT_EQ(HIWORD(margins), 5);

    // Focus is tested before the control is disabled and hidden, because a disabled window cannot
    // take it.
    edit.Focus();
    EXPECT_EQ(::GetFocus(), Item(kEditId));
    edit.Enable(false);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_FALSE(::IsWindowEnabled(Item(kEditId)));
    edit.Show(false);
    EXPECT_FALSE(edit.Visible());
    edit.Show(true);
    EXPECT_TRUE(edit.Visible());

    // A stock font belongs to the system, so nothing here has to delete it.
    const HFONT font = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    edit.SetFont(font);
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessageW(Item(kEditId), WM_GETFONT, 0, 0)), font);
}

TEST_F(ControlsTest, ListBoxAndComboBoxItemsAndSelection) {
    // A generic lambda serves both views: it needs only that they offer the same member functions.
    const auto check = [](const auto& list, const char* label) {
        SCOPED_TRACE(label);
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.SelectedIndex(), -1);
        // Sorting would move the empty text to the front, so the indices 0, 1, 2 returned by Add
        // also prove that the order of insertion is kept.
        const std::vector<std::wstring> items = {L"PATH", L"café", L""};
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(list.Add(items[i]), static_cast<int>(i)) << "added at the end, unsorted";
        EXPECT_EQ(list.Count(), 3);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(list.ItemText(static_cast<int>(i)), items[i]);
        EXPECT_EQ(list.ItemText(7), L"") << "an item out of range reads empty";
        list.Select(1);
        EXPECT_EQ(list.SelectedIndex(), 1);
        list.Select(-1);
        EXPECT_EQ(list.SelectedIndex(), -1);
        list.Clear();
        EXPECT_EQ(list.Count(), 0);
    };
    check(ListBox(Item(kListId)), "list box");
    check(ComboBox(Item(kComboId)), "combo box");
}

TEST_F(ControlsTest, ListBoxReadsTheUsersSelection) {
    const ListBox list(Item(kListId));
    list.Add(L"un");
    list.Add(L"deux");
    RECT item{};
    ::SendMessageW(Item(kListId), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    // The item rectangle is in client coordinates, as the mouse messages expect, and its middle
    // avoids the borders between rows.
    const LPARAM point = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(Item(kListId), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(Item(kListId), WM_LBUTTONUP, 0, point);
    EXPECT_EQ(list.SelectedIndex(), 1);
}

}  // namespace
}  // namespace quillon::uikit
