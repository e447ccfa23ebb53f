// The variable inspector, shown with listing files written by the test and with one written by Wine's own
// cmd.exe running the inspector's wrapper.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/unique_handle.h"
#include "run/core/variables_listing.h"
#include "run/vars_window.h"
#include "tests/wine/run/window_test_support.h"
#include "tests/wine/support/temporary_folder.h"

namespace quillon::run {
namespace {

using run_windows_test::ClientSize;
using run_windows_test::OwnerWindow;
using run_windows_test::PumpPending;
using run_windows_test::TextOf;

// Bytes as the interpreter writes them: code page 850, where 0x82 is "é" and 0x8A "è".
constexpr char kListing[] =
    "A=1\r\n"
    "B=x=y\r\n"
    "EMPTY=\r\n"
    "sans signe egal\r\n"
    "ACCENT=caf\x82 cr\x8Ame\r\n";

// A row as the inspector should hold it. The line is cut at its first '=', so "B=x=y" gives the
// name "B" and the value "x=y". A line without '=' gets an empty name and is itself the value.
struct Entry {
    std::wstring name;
    std::wstring value;
};

// clang-format off
const std::vector<Entry> kEntries = {
    {L"A", L"1"},
    {L"B", L"x=y"},
    {L"EMPTY", L""},
    {L"", L"sans signe egal"},
    {L"ACCENT", L"caf\u00E9 cr\u00E8me"},
};
// clang-format on

// Runs the command line in a console of its own, as it runs from the program, which has no console to hand down,
// and waits for its end. The test program's console is not the one a run gets, and its code page may differ.
bool RunInItsOwnConsole(const std::wstring& commandLine, const std::filesystem::path& folder) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Without this flag the wShowWindow value below is ignored.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line it is given, so it gets a copy and not the
    // caller's const string.
    std::wstring mutableLine = commandLine;
    // With no application name, the program is taken from the start of the command line, which is
    // why the caller quotes a path that may hold spaces. The null environment argument gives the
    // child a copy of this process's environment, including what ScopedVariable has set.
    if (!::CreateProcessW(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                          folder.c_str(), &startup, &info))
        return false;
    // The handles are wrapped only after the call has succeeded, since `info` holds nothing to
    // close before that. The thread handle is not used, but it is the caller's to close as well.
    const platform::KernelHandle process(info.hProcess);
    const platform::KernelHandle thread(info.hThread);
    // True means only that the process ended within 60 seconds. Its exit code is not read, so the
    // caller has to check for the file it expects.
    return ::WaitForSingleObject(process.get(), 60000) == WAIT_OBJECT_0;
}

// A variable of this process's environment for the scope of a test.
class ScopedVariable {
public:
    // Reads name_ and not `name`, which has already been moved from. A constructor cannot use
    // ASSERT, so a failure is recorded and the test goes on.
    ScopedVariable(std::wstring name, const wchar_t* value) : name_(std::move(name)) {
        EXPECT_TRUE(::SetEnvironmentVariableW(name_.c_str(), value));
    }
    // A copy would delete the variable at the end of its own life, while the original still counts
    // on it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    // Deletes the variable and does not restore an earlier value, so the name should be one that
    // the environment does not already hold.
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_.c_str(), nullptr); }

private:
    std::wstring name_;
};

// Each test starts with a new folder, owner and window. The window is created hidden in SetUp and
// stays so until the test calls ShowListing.
class VarsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The accented bytes in kListing mean the expected letters only in code page 850. Checking
        // this first makes a wrong locale fail with a hint and not with garbled names later.
        ASSERT_EQ(::GetOEMCP(), 850u) << "run under LC_ALL=fr_FR.UTF-8";
        ASSERT_TRUE(window.Create(owner.Handle()));
    }

    // Writes to the same path each time, so a second call replaces the first listing, as a new run
    // of the wrapper would.
    std::filesystem::path WriteListing(const std::string& bytes) {
        platform::WriteFileBytes(listing, bytes);
        return listing;
    }

    HWND List() const { return window.Item(TwndVars::kListBoxId); }
    int Count() const { return static_cast<int>(::SendMessageW(List(), LB_GETCOUNT, 0, 0)); }

    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (int item = 0; item < Count(); ++item) {
            const auto length = ::SendMessageW(List(), LB_GETTEXTLEN, item, 0);
            // LB_GETTEXT also writes a terminating null, hence one character more than the length,
            // trimmed again afterwards. An entry with an empty name has length 0 and still needs
            // that one character.
            std::wstring name(static_cast<std::size_t>(length) + 1, L'\0');
            ::SendMessageW(List(), LB_GETTEXT, item, reinterpret_cast<LPARAM>(name.data()));
            name.resize(static_cast<std::size_t>(length));
            names.push_back(name);
        }
        return names;
    }

    // A user's click on the item, through the list box's own mouse handling.
    void ClickItem(int item) {
        RECT bounds{};
        // The rectangle is in the list box's client coordinates, the same ones the mouse messages
        // use. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_NE(::SendMessageW(List(), LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&bounds)), LB_ERR);
        // Aims at the middle of the row: one reaching from y = 16 to y = 32 is clicked at y = 24.
        const LPARAM point = MAKELPARAM((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
        ::SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, point);
        ::SendMessageW(List(), WM_LBUTTONUP, 0, point);
        PumpPending(window.Handle());
    }

    // A key pressed in the list, through the dialog manager as the owner's message loop does.
    void PressKey(HWND target, UINT key) {
        ::SetFocus(target);
        ::PostMessageW(target, WM_KEYDOWN, key, 1);
        ::PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        // The two messages above are only queued, so the key has no effect until the queue is
        // pumped here.
        PumpPending(window.Handle());
    }

    // The close box.
    void CloseWithTitleBar() { ::SendMessageW(window.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0); }

    std::wstring Value() const { return window.ItemText(TwndVars::kEditId); }

    // The order of these members matters: `listing` is initialised from `folder`. Destruction runs
    // in reverse, so the window goes before its owner, and both go before the folder.
    wine_test::TemporaryFolder folder{"vars"};
    std::filesystem::path listing = folder.Path() / "vars.lst";
    OwnerWindow owner;
    TwndVars window;
};

TEST_F(VarsWindowTest, CreatedHiddenAsATopmostToolWindowOfTheDesignedSize) {
    const HWND handle = window.Handle();
    EXPECT_FALSE(window.IsShown());
    EXPECT_EQ(TextOf(handle), L"Inspecteur variables d'environnement");
    const auto style = ::GetWindowLongPtrW(handle, GWL_STYLE);
    const auto exStyle = ::GetWindowLongPtrW(handle, GWL_EXSTYLE);
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(exStyle & WS_EX_TOPMOST, 0);
    EXPECT_NE(style & WS_SYSMENU, 0);
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
    EXPECT_EQ(::GetWindow(handle, GW_OWNER), owner.Handle());
    const SIZE client = ClientSize(handle);
    EXPECT_EQ(client.cx, TwndVars::kClientWidth);
    EXPECT_EQ(client.cy, TwndVars::kClientHeight);
    EXPECT_TRUE(run_windows_test::CentredOnScreen(handle));

    EXPECT_EQ(window.ItemText(TwndVars::kTitleId), L"Variables d'environnement d\u00E9tect\u00E9es :");
    EXPECT_EQ(window.ItemText(TwndVars::kValueLabelId), L"Valeur associ\u00E9e :");
    EXPECT_EQ(window.ItemText(TwndVars::kOkId), L"&OK");
    EXPECT_NE(::GetWindowLongPtrW(window.Item(TwndVars::kOkId), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
    EXPECT_NE(::GetWindowLongPtrW(window.Item(TwndVars::kEditId), GWL_STYLE) & ES_READONLY, 0);
    EXPECT_EQ(::GetWindowLongPtrW(List(), GWL_STYLE) & LBS_SORT, 0) << "names stay in file order";

    for (const int id : std::initializer_list<int>{TwndVars::kTitleId, TwndVars::kValueLabelId, TwndVars::kOkId})
        EXPECT_TRUE(run_windows_test::TextFits(window.Item(id))) << "text cut short in control " << id;

    // Starts zeroed, so if the list had no font of its own GetObjectW would fill in nothing and
    // the face name would compare as empty.
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(List(), WM_GETFONT, 0, 0)), sizeof(font), &font);
    EXPECT_STREQ(font.lfFaceName, L"Tahoma");
    LOGFONTW title{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(window.Item(TwndVars::kTitleId), WM_GETFONT, 0, 0)),
                 sizeof(title), &title);
    EXPECT_EQ(title.lfWeight, FW_BOLD);
}

TEST_F(VarsWindowTest, ListsTheNamesInFileOrderAndShowsTheSelectedValue) {
    window.ShowListing(WriteListing(kListing));
    ASSERT_TRUE(window.IsShown());
    EXPECT_TRUE(::IsWindowEnabled(owner.Handle())) << "the inspector is not modal";
    EXPECT_EQ(Value(), L"") << "nothing selected yet";

    std::vector<std::wstring> expectedNames;
    for (const Entry& entry : kEntries)
        expectedNames.push_back(entry.name);
    // An ASSERT, because the clicks below take row numbers from kEntries and rely on the list
    // having the same rows.
    ASSERT_EQ(Names(), expectedNames);

    for (int item = 0; item < static_cast<int>(kEntries.size()); ++item) {
        ClickItem(item);
        EXPECT_EQ(Value(), kEntries[static_cast<std::size_t>(item)].value) << "click on item " << item;
    }
    // Moving the selection with the keyboard shows the value as well.
    PressKey(List(), VK_UP);
    // The loop left the last row, 4, selected, so one step up lands on row 3, the line without
    // '='.
    EXPECT_EQ(Value(), kEntries[3].value) << "after the up arrow";
    PressKey(List(), VK_HOME);
    EXPECT_EQ(Value(), kEntries[0].value) << "after Home";
}

TEST_F(VarsWindowTest, EveryWayOfClosingHidesTheWindowAndDeletesTheListing) {
    struct Way {
        const char* label;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"the OK button", [this] { ::SendMessageW(window.Item(TwndVars::kOkId), BM_CLICK, 0, 0); }},
        {"the close box", [this] { CloseWithTitleBar(); }},
        {"Escape", [this] { PressKey(List(), VK_ESCAPE); }},
        {"Enter", [this] { PressKey(List(), VK_RETURN); }},
    };
    for (const Way& way : ways) {
        // Closing deletes the file, so each round has to write it again. The window itself is the
        // same one in all four rounds.
        window.ShowListing(WriteListing(kListing));
        // Selecting row 1 puts "x=y" in the value box, so the empty value checked after closing
        // shows that it was cleared.
        ClickItem(1);
        ASSERT_TRUE(window.IsShown()) << way.label;
        way.close();
        EXPECT_FALSE(window.IsShown()) << way.label;
        EXPECT_FALSE(platform::FileExists(listing)) << way.label << " left the listing behind";
        EXPECT_EQ(Count(), 0) << way.label;
        EXPECT_EQ(Value(), L"") << way.label;
        EXPECT_TRUE(::IsWindow(window.Handle())) << way.label << ": the window is kept for the next showing";
    }
}

TEST_F(VarsWindowTest, ShowingAgainWhileOpenDoesNotRefreshButAfterClosingDoes) {
    window.ShowListing(WriteListing("PREMIER=1\r\n"));
    ClickItem(0);

    // The wrapper ran again meanwhile and rewrote the listing.
    window.ShowListing(WriteListing("SECOND=2\r\nTROISIEME=3\r\n"));
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"PREMIER"});
    EXPECT_EQ(Value(), L"1") << "the selection and its value stay";
    // The second call still does something while the window is open: the inspector ends up in the
    // foreground.
    EXPECT_EQ(::GetForegroundWindow(), window.Handle());

    ::SendMessageW(window.Item(TwndVars::kOkId), BM_CLICK, 0, 0);
    // The rewritten listing is deleted on closing even though its content was not shown, so it has
    // to be written once more below.
    EXPECT_FALSE(platform::FileExists(listing));

    window.ShowListing(WriteListing("SECOND=2\r\nTROISIEME=3\r\n"));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"SECOND", L"TROISIEME"}));
    EXPECT_EQ(Value(), L"") << "a new showing starts without a value";
}

TEST_F(VarsWindowTest, EmptyOrUnreadableListing) {
    // A file of zero bytes is a valid listing: the window opens with no rows and no error is
    // raised.
    window.ShowListing(WriteListing(""));
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(Count(), 0);
    // A selection change with nothing selected shows nothing.
    ::SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(TwndVars::kListBoxId, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(List()));
    // With no selection the list box reports LB_ERR, which is -1, so a handler using it as an
    // index unchecked would read outside the entries.
    EXPECT_EQ(Value(), L"");
    ::SendMessageW(window.Item(TwndVars::kOkId), BM_CLICK, 0, 0);

    // The window was closed just before, so this call has to read the file. While it is open, a
    // further call does not refresh the list.
    EXPECT_THROW(window.ShowListing(folder.Path() / "absent.lst"), platform::SystemError);
    // The failed read leaves the window hidden, so the user is not shown an empty inspector after
    // the error.
    EXPECT_FALSE(window.IsShown());
}

TEST_F(VarsWindowTest, ListingWrittenByTheInterpreterShowsTheEnvironmentWithItsValues) {
    // Variables of this process, which the interpreter inherits as the runs do.
    const std::wstring withEquals = L"QUILLON_EGAL";
    const std::wstring withAccent = L"QUILLON_ACCENT";
    // The value has '=' signs of its own, so it comes back whole only if the line is cut at the
    // first one, right after the name.
    const ScopedVariable equals(withEquals, L"cl\u00E9=valeur=2");
    const ScopedVariable accent(withAccent, L"caf\u00E9 cr\u00E8me \u00E0 emporter");

    const std::u16string listingPath = VariablesListingPath(folder.Path().u16string());
    const std::optional<std::string> wrapper = VariablesWrapperBytes(listingPath);
    // Stops the test before the empty optional would be dereferenced.
    ASSERT_TRUE(wrapper);
    const std::filesystem::path batch = folder.Path() / "tmpvars.bat";
    platform::WriteFileBytes(batch, *wrapper);
    ASSERT_TRUE(RunInItsOwnConsole(L"\"" + batch.wstring() + L"\"", folder.Path()));
    const std::filesystem::path written(listingPath);
    // RunInItsOwnConsole does not report how the wrapper ended, so the listing's existence is the
    // evidence that it did its work.
    ASSERT_TRUE(platform::FileExists(written));

    window.ShowListing(written);
    const std::vector<std::wstring> names = Names();
    // The rest of the environment differs between machines, so only the two variables set above
    // are looked up. An index into `names` is also the list's row number, because Names reads the
    // rows in order.
    const auto valueOf = [&](const std::wstring& name) -> std::wstring {
        for (std::size_t item = 0; item < names.size(); ++item) {
            if (names[item] == name) {
                ClickItem(static_cast<int>(item));
                return Value();
            }
        }
        // Names the missing variable in the failure message, and cannot be mistaken for either
        // expected value.
        return L"<" + name + L" not listed>";
    };
    EXPECT_EQ(valueOf(withEquals), L"cl\u00E9=valeur=2");
    EXPECT_EQ(valueOf(withAccent), L"caf\u00E9 cr\u00E8me \u00E0 emporter");

    CloseWithTitleBar();
    // This listing lies at the path given by VariablesListingPath, which shows that closing
    // deletes the file that was passed in.
    EXPECT_FALSE(platform::FileExists(written));
}

}  // namespace
}  // namespace quillon::run
