/*
 * Checks an action list against real Windows menus, a toolbar and keyboard accelerators. The
 * fixture declares a few actions whose handlers append their names to a shared record. A simulated
 * key press goes through the accelerator table to the frame window as a command, which the frame
 * hands back to the list, so the record shows which handlers ran and in what order. Other tests
 * build menus first and then change an action, to see that the change reaches what is already
 * built. The last test needs no window and covers shortcut names alone.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialog_probe.h"
#include "platform/wide.h"
#include "uikit/action_list.h"
#include "uikit/key_names.h"
#include "uikit/window.h"

namespace quillon::uikit {
namespace {

using ui::kCtrlFlag;
using ui::kShiftFlag;
using ui::MakeShortCut;
using ui::MenuItemSpec;

constexpr wchar_t kFrameClass[] = L"QuillonTestActionFrame";

// A main window in miniature: commands go to the action list.
class Frame : public Window {
public:
    explicit Frame(ActionList& actions) : actions_(actions) {
        RegisterWindowClass(kFrameClass);
        WindowCreation creation;
        creation.className = kFrameClass;
        creation.title = L"Actions";
        creation.width = 400;
        creation.height = 300;
        Create(creation);
    }

protected:
    // Returns what Execute reports, so a command id the list doesn't take counts as unhandled by
    // the frame.
    bool OnCommand(int id, int, HWND) override { return actions_.Execute(id); }

private:
    ActionList& actions_;
};

// Holds Ctrl and Shift in this thread's keyboard state, as TranslateAccelerator reads them, for one scope.
class HeldModifiers {
public:
    HeldModifiers(bool ctrl, bool shift) {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        // The high bit, 0x80, means the key is down.
        state[VK_CONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = shift ? 0x80 : 0;
        // Alt is forced up because an accelerator declared without Alt doesn't match while Alt is
        // held.
        state[VK_MENU] = 0;
        ::SetKeyboardState(state);
    }
    ~HeldModifiers() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

class ActionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bar in this hint separates a short text from a long one; the tooltip check relies on
        // it.
        Declare("FileSave", "&Enregistrer", "Enregistrer|Enregistre le fichier", MakeShortCut('S', kCtrlFlag));
        Declare("FileExit", "&Quitter", "Quitter", ui::kNoShortCut);
        Declare("EditRedo", "&Refaire", "Refaire", MakeShortCut('Z', kShiftFlag | kCtrlFlag));
        Declare("EditDelete", "S&upprimer", "Supprimer", MakeShortCut(ui::vk::kDelete));
        // F1 plus 8 is F9. The next action takes the same key with Ctrl, so the tests can tell
        // whether modifiers are compared.
        Declare("SoftTestCurrent", "&Test du batch", "Tester", MakeShortCut(ui::vk::kF1 + 8));
        Declare("FileCompile", "&Compiler", "Compiler", MakeShortCut(ui::vk::kF1 + 8, kCtrlFlag));
    }

    void Declare(const char* name, const char* caption, const char* hint, ui::ShortCut shortCut) {
        // The handler captures the name as a bare pointer, so callers must pass strings that
        // outlive the actions, such as literals.
        actions_.Add({.name = name,
                      .caption = caption,
                      .hint = hint,
                      .shortCut = shortCut,
                      .category = "Test",
                      .onExecute = [this, name] { ran_.push_back(name); }});
    }

    // Lookup by command also searches submenus, so the bar's handle is enough. If the id occurs
    // more than once, only one item's text comes back.
    std::wstring ItemText(HMENU menu, const char* action) const {
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(actions_.CommandIdOf(action)), text, 128, MF_BYCOMMAND);
        return text;
    }

    // Posts the key to the frame with the modifiers held and runs it through the accelerators.
    void Press(UINT key, bool ctrl = false, bool shift = false) {
        // Must stay alive until the pump returns: modifiers are read when the message is
        // translated, not when it is posted.
        HeldModifiers held(ctrl, shift);
        testing::PressKey(frame_.Handle(), key);
        testing::PumpMessages(frame_.Handle(), actions_.Accelerators());
    }

    // Declared before the frame, which keeps a reference to it: members are destroyed in reverse,
    // so the window goes first.
    ActionList actions_;
    std::vector<std::string> ran_;
    Frame frame_{actions_};
};

TEST_F(ActionListTest, MenuItemsCarryTheGeneratedShortcutTextAfterATab) {
    platform::MenuHandle bar =
        actions_.BuildMenuBar({MenuItemSpec::Submenu("&Fichier", {"FileSave", MenuItemSpec::Separator(), "FileCompile",
                                                                  MenuItemSpec::Separator(), "FileExit"}),
                               MenuItemSpec::Submenu("&Edition", {"EditRedo", "EditDelete"})});
    // Taken before release() empties the wrapper. Once set, the menu belongs to the window, which
    // destroys it with itself.
    const HMENU menu = bar.get();
    ASSERT_TRUE(::SetMenu(frame_.Handle(), bar.release()));

    EXPECT_EQ(ItemText(menu, "FileSave"), L"&Enregistrer\tCtrl+S");
    EXPECT_EQ(ItemText(menu, "FileCompile"), L"&Compiler\tCtrl+F9");
    EXPECT_EQ(ItemText(menu, "FileExit"), L"&Quitter") << "no shortcut, no tab";
    EXPECT_EQ(ItemText(menu, "EditRedo"), L"&Refaire\tMaj+Ctrl+Z");
    EXPECT_EQ(ItemText(menu, "EditDelete"), L"S&upprimer\tSuppr");

    wchar_t title[64] = {};
    ::GetMenuStringW(menu, 1, title, 64, MF_BYPOSITION);
    EXPECT_STREQ(title, L"&Edition");
    const HMENU file = ::GetSubMenu(menu, 0);
    // Three commands and two separators, the separators at positions 1 and 3.
    ASSERT_EQ(::GetMenuItemCount(file), 5);
    EXPECT_TRUE(::GetMenuState(file, 1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_TRUE(::GetMenuState(file, 3, MF_BYPOSITION) & MF_SEPARATOR);
}

TEST_F(ActionListTest, UnknownActionNameInAMenuIsRefused) {
    // FileSave is declared in SetUp and FileSaveAll is not; one unknown name is enough to refuse
    // the whole menu.
    EXPECT_THROW(actions_.BuildPopupMenu({"FileSave", "FileSaveAll"}), std::invalid_argument);
}

TEST_F(ActionListTest, EnabledAndCheckedStateReachEveryMenuItemAndToolbarButton) {
    // The same command in two menus, as the compile command is in the file and programme menus.
    platform::MenuHandle bar =
        actions_.BuildMenuBar({MenuItemSpec::Submenu("&Fichier", {"FileSave", "FileCompile"}),
                               MenuItemSpec::Submenu("&Programme", {"SoftTestCurrent", "FileCompile"})});
    // Never attached to a window, so this wrapper keeps ownership, and the list has to reach the
    // menu by its own means.
    platform::MenuHandle popup =
        actions_.BuildPopupMenu({MenuItemSpec::Captioned("SoftTestCurrent", "Test du &fichier courant")});
    const HMENU menu = bar.get();
    ::SetMenu(frame_.Handle(), bar.release());

    const HWND toolbar = ::CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, 0, 0, 0,
                                           0, frame_.Handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(toolbar, nullptr);
    ::SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    auto buttons = actions_.BuildToolbarButtons({"FileSave", "-", "SoftTestCurrent", "FileCompile"});
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[1].fsStyle, BTNS_SEP);
    ::SendMessageW(toolbar, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    // Attached before the state changes below, so the checks see updates pushed to a live toolbar
    // and not state copied in when the buttons were built.
    actions_.AttachToolbar(toolbar);

    const auto compileId = static_cast<UINT>(actions_.CommandIdOf("FileCompile"));
    const auto testId = static_cast<UINT>(actions_.CommandIdOf("SoftTestCurrent"));
    actions_.SetEnabled("FileCompile", false);
    actions_.SetChecked("SoftTestCurrent", true);

    // Checked by position because a lookup by command would stop at one of the two compile items.
    // Each submenu has two items with compile last, so the position is 2 - 1 = 1.
    for (const int submenu : {0, 1}) {
        const HMENU items = ::GetSubMenu(menu, submenu);
        const int compilePosition = ::GetMenuItemCount(items) - 1;
        EXPECT_TRUE(::GetMenuState(items, static_cast<UINT>(compilePosition), MF_BYPOSITION) & MF_GRAYED)
            << "compile item of submenu " << submenu;
    }
    EXPECT_TRUE(::GetMenuState(menu, testId, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(popup.get(), testId, MF_BYCOMMAND) & MF_CHECKED) << "pop-up menu";
    EXPECT_FALSE(::SendMessageW(toolbar, TB_ISBUTTONENABLED, compileId, 0));
    EXPECT_TRUE(::SendMessageW(toolbar, TB_ISBUTTONCHECKED, testId, 0));

    // Both flags are then reversed, since an update that could only set them would pass the checks
    // above.
    actions_.SetEnabled("FileCompile", true);
    actions_.SetChecked("SoftTestCurrent", false);
    EXPECT_FALSE(::GetMenuState(menu, compileId, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(popup.get(), testId, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::SendMessageW(toolbar, TB_ISBUTTONENABLED, compileId, 0));
    EXPECT_FALSE(::SendMessageW(toolbar, TB_ISBUTTONCHECKED, testId, 0));

    NMTTDISPINFOW tip{};
    // The tooltip request names its button by command id. The hint "Enregistrer|Enregistre le
    // fichier" must yield only the part before the bar.
    tip.hdr.idFrom = actions_.CommandIdOf("FileSave");
    ASSERT_TRUE(actions_.FillToolTip(tip));
    EXPECT_STREQ(tip.lpszText, L"Enregistrer") << "the short part of the hint";
}

TEST_F(ActionListTest, AcceleratorsRunTheHandlerOfEnabledActions) {
    Press('S', true);
    Press(VK_F9);
    Press(VK_F9, true);
    Press('Z', true, true);
    // Redo is declared with Shift and Ctrl, so Ctrl alone must not run it: six presses leave five
    // names.
    Press('Z', true);  // nothing declared
    Press(VK_DELETE);
    EXPECT_EQ(ran_, (std::vector<std::string>{"FileSave", "SoftTestCurrent", "FileCompile", "EditRedo", "EditDelete"}));

    ran_.clear();
    actions_.SetEnabled("FileSave", false);
    Press('S', true);
    EXPECT_TRUE(ran_.empty()) << "a disabled action ran: " << (ran_.empty() ? "" : ran_.front());
}

TEST_F(ActionListTest, ChangedShortcutMovesTheAcceleratorAndTheMenuText) {
    // Built before the shortcuts change, so the new texts can only come from updating existing
    // items.
    platform::MenuHandle popup =
        actions_.BuildPopupMenu({MenuItemSpec::Captioned("SoftTestCurrent", "Test du &fichier courant"), "FileSave"});

    actions_.SetShortCut("FileSave", MakeShortCut('E', kCtrlFlag | kShiftFlag));
    actions_.SetShortCut("SoftTestCurrent", ui::kNoShortCut);
    EXPECT_EQ(ItemText(popup.get(), "FileSave"), L"&Enregistrer\tMaj+Ctrl+E");
    // The whole text is compared, so a leftover tab or F9 would fail, as would a return to the
    // action's declared caption.
    EXPECT_EQ(ItemText(popup.get(), "SoftTestCurrent"), L"Test du &fichier courant") << "own caption kept";

    // The two old shortcuts must now do nothing. Only the third press runs a handler, hence the
    // single name.
    Press('S', true);
    Press(VK_F9);
    Press('E', true, true);
    EXPECT_EQ(ran_, std::vector<std::string>{"FileSave"});
}

TEST(ShortCutNames, KeysNamedByTheLayoutReadBackToAKeyOfTheSameName) {
    int named = 0;
    // The counter is wider than a byte on purpose: an 8-bit one would wrap from 0xFF to 0 and
    // never end the loop.
    for (unsigned code = 8; code <= 0xFF; ++code) {
        const auto shortCut = MakeShortCut(static_cast<std::uint8_t>(code), kCtrlFlag);
        const std::string text = ShortCutText(shortCut);
        if (text.empty())
            continue;
        ++named;
        // Names are compared, not key codes, because two keys may share a name and the parser can
        // return only one of them.
        const ui::ShortCut parsed = ParseShortCutText(text);
        EXPECT_EQ(ShortCutText(parsed), text) << "key 0x" << std::hex << code;
    }
    // Keys without a name are skipped above, so without this lower bound the loop would pass even
    // if no key had one.
    EXPECT_GT(named, 85) << "the listed keys, and more from the layout";
    EXPECT_EQ(ShortCutText(MakeShortCut(VK_RETURN, kCtrlFlag)), "Ctrl+Entrée") << "our names come first";
}

}  // namespace
}  // namespace quillon::uikit
