// The gallery in the real main window: "Ouvrir l'original" opens the user's file under its own name, as a dropped
// file is opened, and lists it among the recent files.

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/newitems/new_items_fixture.h"

namespace quillon::wizards::test {
namespace {

// True when an entry of the first menu contains `part` anywhere, so whatever surrounds a file name
// in its entry does not matter. With no such menu the item count is -1, the loop is skipped and
// the answer is false.
bool FileMenuHolds(HWND window, const std::wstring& part) {
    const HMENU file = ::GetSubMenu(::GetMenu(window), 0);
    for (int position = 0; position < ::GetMenuItemCount(file); ++position) {
        // Longer entries are cut to 255 characters, and a match beyond that would be missed.
        wchar_t text[256] = {};
        ::GetMenuStringW(file, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
        if (std::wstring(text).find(part) != std::wstring::npos)
            return true;
    }
    return false;
}

TEST(NewItemsInMainWindow, OpenOriginalOpensTheFileUnderItsNameAndListsItAsRecent) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);
    wine_test::TemporaryFolder folder{"newitems-main"};
    const std::filesystem::path original = folder.Path() / L"original.bat";
    platform::WriteFileBytes(original, "echo original\r\n");
    // The gallery's list holds one path per line in the ANSI code page, and must be in place
    // before the gallery opens.
    platform::WriteFileBytes(folder.Path() / L"persolist.dat", platform::NarrowAnsi(original.wstring()) + "\r\n");
    ui::ScriptedPrompts prompts;
    app::TMain window{prompts, folder.Path()};
    ASSERT_TRUE(window.Create());

    // Created before the command, which does not return until the gallery closes.
    const wine_test::DialogSteps driver({[](HWND dialog) {
        const HWND tabs = ControlOf(dialog, TWndNewItems::kPagesId);
        ::SendMessageW(tabs, TCM_SETCURSEL, 2, 0);
        // TCM_SETCURSEL moves the tab without notifying the parent, so the notification a real
        // click would cause is sent by hand.
        NMHDR header{tabs, TWndNewItems::kPagesId, static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageW(dialog, WM_NOTIFY, TWndNewItems::kPagesId, reinterpret_cast<LPARAM>(&header));
        LVITEMW item{};
        // The mask names the bits to change; without it the state below would be ignored.
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        ::SendMessageW(ControlOf(dialog, TWndNewItems::kUserListId), LVM_SETITEMSTATE, 0,
                       reinterpret_cast<LPARAM>(&item));
        // The gallery starts on copying, so opening the original has to be chosen.
        Click(dialog, TWndNewItems::kOriginalId);
        Click(dialog, TWndNewItems::kOkId);
    }});
    EXPECT_TRUE(window.Execute("FileOthers"));
    EXPECT_EQ(driver.StepsRun(), 1u);

    EXPECT_EQ(uikit::WindowText(window.Handle()), L"Quillon - [" + original.wstring() + L"]");
    // The line end that closes the file is not part of Text().
    EXPECT_EQ(window.Editor().Text(), "echo original");
    EXPECT_FALSE(window.Editor().IsModified());
    EXPECT_TRUE(FileMenuHolds(window.Handle(), L"original"));
    // Destroyed here and not at the end of the scope, so that the quit message can be removed
    // afterwards.
    window.Destroy();
    // The window posted WM_QUIT as it went: the next tests' dialogs must not see it.
    MSG quit{};
    ::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

}  // namespace
}  // namespace quillon::wizards::test
