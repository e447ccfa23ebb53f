// A shortcut given in the main window's editor is in its menus at once, is written when the window goes, and is
// the command's shortcut in the next window.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/main_window.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "shortcuts/shortcut_map_form.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/dialog_steps.h"
#include "tests/wine/support/frame_probe.h"

namespace quillon::shortcuts {
namespace {

// Drives a real main window through its shortcut editor with timer-fired dialog steps, then looks
// for the new shortcut in the menu, the message filter, the registry and a second window. Both
// windows get the same folder and registry key, so what the first one stores is what the second
// one finds. The order of calls matters: a driver must exist before the dialog it answers opens,
// and the first window must be destroyed before the stored values are read.
constexpr char kProductKey[] = "Software\\QuillonShortcutTests";

class ShortcutRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // A key left by a run that broke off could give the command a shortcut already, and the
        // test starts by expecting none.
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, kProductKey);
        folder_ = platform::TempFolder() / "quillon-shortcut-restart";
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, kProductKey);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<app::TMain> NewWindow() {
        auto window = std::make_unique<app::TMain>(
            prompts, folder_, settings::SettingsLocation{kProductKey, std::string(kProductKey) + "\\6"});
        // EXPECT rather than ASSERT: a fatal gtest assertion returns without a value, which a
        // function returning a pointer cannot do.
        EXPECT_TRUE(window->Create());
        return window;
    }
    // The window's destruction posts the end of the message loop, which a later modal loop must not take.
    static void Destroy(std::unique_ptr<app::TMain>& window) {
        window->Destroy();
        window.reset();
        // The filter from WM_QUIT to WM_QUIT takes that message alone, and finding none is no
        // error. The caller's pointer is already null here, as it came in by reference.
        MSG quit{};
        ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    static std::wstring MenuShortcut(const app::TMain& window, std::wstring_view caption) {
        const auto item = wine_test::FindMenuItem(::GetMenu(window.Handle()), caption);
        EXPECT_TRUE(item.has_value()) << platform::Narrow(caption);
        // A missing item gives "?", which equals neither an empty shortcut nor a real one, so the
        // caller's comparison fails as well and the empty optional is not read.
        return item ? item->ShortcutText() : L"?";
    }

    ui::ScriptedPrompts prompts;
    std::filesystem::path folder_;
};

TEST_F(ShortcutRestartTest, AGivenShortcutWorksAtOnceAndIsKeptForTheNextWindow) {
    auto window = NewWindow();
    ASSERT_EQ(MenuShortcut(*window, L"Editer les &raccourcis"), L"");
    // Declared before the editor opens, because the steps run from a timer while the modal loop
    // dispatches messages. The first step picks the command's row and presses OK with the focus on
    // the list; the second sets the keys and leaves through IDCANCEL, after which the shortcut is
    // still expected to be kept.
    wine_test::DialogSteps driver({[](HWND dialog) {
                                       const HWND list = ::GetDlgItem(dialog, TKYRKeyBoardMapForm::kMapViewId);
                                       const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
                                       for (int row = 0; row < count; ++row) {
                                           wchar_t text[128] = {};
                                           LVITEMW item{};
                                           // The row travels in wParam, so the structure names
                                           // just the column and the buffer to fill.
                                           item.iSubItem = kCommandColumn;
                                           item.pszText = text;
                                           item.cchTextMax = 128;
                                           ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
                                           // The list shows the command without the ampersand that
                                           // the menu caption carries.
                                           if (std::wstring(text) != L"Editer les raccourcis")
                                               continue;
                                           LVITEMW state{};
                                           // The mask says which bits to change and the state
                                           // gives their new values, so the same bits in both turn
                                           // selection and focus on.
                                           state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
                                           ::SendMessageW(list, LVM_SETITEMSTATE, row,
                                                          reinterpret_cast<LPARAM>(&state));
                                       }
                                       ::SetFocus(list);
                                       ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                                   },
                                   [](HWND dialog) {
                                       ::SendMessageW(::GetDlgItem(dialog, TKYRKeyBoardMapForm::kHotKeyId),
                                                      HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
                                       ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                                   }});
    ASSERT_TRUE(window->Execute("SoftEditBindings"));
    EXPECT_EQ(driver.StepsRun(), 2u);
    EXPECT_EQ(MenuShortcut(*window, L"Editer les &raccourcis"), L"Maj+Ctrl+K");
    // The window's own shortcut filter takes the new keys at once.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The high bit marks a key as down. The helper below is given 'K' alone, so Shift has to be in
    // the thread's keyboard state beforehand.
    keys[VK_SHIFT] = 0x80;
    ::SetKeyboardState(keys);
    // A taken shortcut opens the editor again, and its modal loop would hold the test until
    // something cancels it.
    wine_test::DialogSteps closer(
        {[](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }});
    const bool taken = wine_test::PressWithCtrl(window->Editor().Handle(), 'K',
                                                [&](MSG& message) { return window->PreTranslateMessage(message); });
    // Shift is released before the checks, so that the next window does not start with the key
    // held.
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    EXPECT_TRUE(taken);
    EXPECT_EQ(closer.StepsRun(), 1u) << "the shortcut opened the editor";
    Destroy(window);

    const auto stored =
        platform::RegistryKey::TryOpen(HKEY_CURRENT_USER, std::string(kProductKey) + "\\6\\Shortcuts 6");
    // Fatal, since the lines below dereference the optional.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->TryReadString("SoftEditBindings"), "Maj+Ctrl+K");
    EXPECT_EQ(stored->TryReadString("FileSave"), "Ctrl+S") << "every command is written";

    auto next = NewWindow();
    EXPECT_EQ(MenuShortcut(*next, L"Editer les &raccourcis"), L"Maj+Ctrl+K");
    Destroy(next);
}

}  // namespace
}  // namespace quillon::shortcuts
