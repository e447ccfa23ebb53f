// The main window's state across runs: the registry values written at first show and at close, the recent-files
// list kept in "recents.ini" beside the program, and files dropped from the shell.

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "documents/document_commands.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/wide.h"
#include "tests/kit/scripted_prompts.h"
#include "tests/wine/support/frame_probe.h"

namespace quillon::app {
namespace {

using ui::MessageAnswer;
using ui::PromptKind;

// Follows what the main window keeps between two starts, by driving real windows with window
// messages and then reading the registry and the files they leave. SetUp gives each test its own
// keys and folder, and a second window over the same location stands for the next start. The order
// is create, load settings, show, close: some values are written at the first show, others at the
// close, and the recent files are read at the first show. Answers to prompts are queued before the
// action that asks, and the questions are counted afterwards.
constexpr wchar_t kSettingsRoot[] = L"Software\\QuillonMainWindowStateTests";

// A value as the registry holds it: its type and its data as a number or a text.
struct StoredValue {
    // REG_NONE stays until a value has been read; number and text are filled only for their own
    // registry type.
    DWORD type = REG_NONE;
    DWORD number = 0;
    std::wstring text;
};

// Gives nothing when the key or the value is missing, and also when the data exceeds the 1024-byte
// buffer, since the query then fails. A caller can thus tell a missing value from a stored zero or
// empty text.
std::optional<StoredValue> ReadStored(const std::wstring& keyPath, const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    // Zeroed because registry text may be stored without its final zero; the unused rest of the
    // buffer then ends it.
    BYTE data[1024] = {};
    DWORD size = sizeof(data);
    StoredValue value;
    const LONG status = ::RegQueryValueExW(key, name, nullptr, &value.type, data, &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    // Other types leave number and text at their defaults, but the type itself is still reported
    // for the caller to check.
    if (value.type == REG_DWORD)
        std::memcpy(&value.number, data, sizeof(DWORD));
    else if (value.type == REG_SZ)
        value.text = reinterpret_cast<const wchar_t*>(data);
    return value;
}

std::wstring MenuText(HMENU menu, int position) {
    wchar_t text[512] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), text, static_cast<int>(std::size(text)), MF_BYPOSITION);
    return text;
}

// Asks Windows for the display name, which drops the extension when the user's Explorer settings
// hide it. Expected menu texts built with it hold under either setting.
std::wstring SystemFileTitle(const std::filesystem::path& path) {
    wchar_t title[MAX_PATH] = {};
    ::GetFileTitleW(path.c_str(), title, static_cast<WORD>(std::size(title)));
    return title;
}

// The recent-file items of the File menu, between the last command above them and "&Quitter".
std::vector<std::wstring> RecentItems(HWND window) {
    const HMENU fileMenu = ::GetSubMenu(::GetMenu(window), 0);
    std::vector<std::wstring> items;
    for (int position = 0; position < ::GetMenuItemCount(fileMenu); ++position) {
        // A separator gives 0 and an item with a submenu gives the largest UINT, so both fall
        // outside the range tested below.
        const UINT id = ::GetMenuItemID(fileMenu, position);
        // Four consecutive ids belong to the list: the first plus 3 is accepted, the first plus 4
        // is not.
        if (id >= static_cast<UINT>(documents::DocumentCommands::kFirstRecentFileCommand) &&
            id < static_cast<UINT>(documents::DocumentCommands::kFirstRecentFileCommand) + 4)
            items.push_back(MenuText(fileMenu, position));
    }
    return items;
}

// An HDROP as the shell builds it for a drop: DROPFILES followed by the wide paths, each ended by a zero, and a
// final zero. The receiver releases it with DragFinish.
HDROP MakeDrop(const std::vector<std::filesystem::path>& paths) {
    // Holds the zeros as real characters, counted by size(). Paths "a" and "bc" give a, 0, b, c,
    // 0, 0: six characters, or 12 bytes after the header.
    std::wstring names;
    for (const auto& path : paths) {
        names += path.wstring();
        names += L'\0';
    }
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GHND gives movable memory filled with zeros, so the drop point and the other header fields
    // not set below are zero.
    const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    // The offset from the start of the header to the first path; the names must be copied to
    // exactly that place.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    // Copied by size: a string copy would stop at the zero that ends the first path.
    std::memcpy(reinterpret_cast<BYTE*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// Tests build their windows as local variables, so these are gone before TearDown deletes the keys
// and the folder. That order matters, because a window still writes its shortcuts when it is
// destroyed.
class MainWindowStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&controls);
        // The process id and a counter make the name: process 1234 in its first test gets a key
        // ending in "1234-1".
        keyRoot_ = std::wstring(kSettingsRoot) + L"\\" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++testNumber_);
        // The folder takes the part after the last backslash, so key "1234-1" goes with folder
        // "quillon-state-1234-1".
        folder_ =
            platform::TempFolder() / ("quillon-state-" + platform::Narrow(keyRoot_.substr(keyRoot_.rfind('\\') + 1)));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsRoot);
        // With an error code, remove_all reports a file it cannot delete there instead of throwing
        // out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    settings::SettingsLocation Location() const {
        return {platform::Narrow(ProductKey()), platform::Narrow(SettingsKey())};
    }
    // The version is stored directly under this key; the settings are in the "6" key below it.
    std::wstring ProductKey() const { return keyRoot_ + L"\\Quillon"; }
    std::wstring SettingsKey() const { return keyRoot_ + L"\\Quillon\\6"; }

    // A main window as the program makes it, over this test's folder and keys.
    std::unique_ptr<TMain> NewWindow() {
        auto window = std::make_unique<TMain>(prompts, folder_, Location());
        // Not an ASSERT, which returns without a value and so cannot be used in a function that
        // returns the window.
        EXPECT_TRUE(window->Create());
        // Loaded after the creation and before any show, so a test can check a window that has its
        // settings but was never shown.
        window->LoadSettings();
        return window;
    }
    // As the program shows it: maximised, which sends no WM_SHOWWINDOW.
    static void Show(TMain& window) { ::ShowWindow(window.Handle(), SW_SHOWMAXIMIZED); }
    // Sent, not posted: the close has been handled when this returns, and its effects can be
    // checked on the next line.
    static void Close(TMain& window) { ::SendMessageW(window.Handle(), WM_CLOSE, 0, 0); }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder_ / name;
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    ui::ScriptedPrompts prompts;
    std::filesystem::path folder_;

private:
    std::wstring keyRoot_;
    // Static because each test gets a new fixture object; an ordinary member would start again
    // from 0 and give every test the same key.
    static inline int testNumber_ = 0;
};

TEST_F(MainWindowStateTest, FirstShowCreatesThePrintDefaultsAndTheVersionThenCloseWritesTheWindowSettings) {
    auto window = NewWindow();
    Show(*window);

    const struct {
        const wchar_t* name;
        DWORD value;
    } firstShowFlags[] = {{L"printPrintHeader", 1},      {L"preserveOldVer", 0}, {L"printKeepSyntax", 1},
                          {L"printPrintLineNumbers", 1}, {L"printUseColors", 1}, {L"printWrapText", 1}};
    for (const auto& flag : firstShowFlags) {
        // The ASSERT that follows stops the test before an empty result is dereferenced.
        const auto stored = ReadStored(SettingsKey(), flag.name);
        ASSERT_TRUE(stored.has_value()) << platform::Narrow(flag.name);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD)) << platform::Narrow(flag.name);
        EXPECT_EQ(stored->number, flag.value) << platform::Narrow(flag.name);
    }
    const auto version = ReadStored(ProductKey(), L"Version");
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(version->text, L"6100");
    // Checked between the show and the close, to tell the values of the first show from those of
    // the close.
    EXPECT_FALSE(ReadStored(SettingsKey(), L"TBStandard").has_value()) << "written only at close";

    Close(*window);
    // The TMain object outlives its Win32 window, and its null handle tells that the window is
    // gone.
    EXPECT_EQ(window->Handle(), nullptr) << "an unmodified document closes without a question";

    const wchar_t* closeFlags[] = {L"AutoReplace", L"NoEcho",   L"TBStandard",   L"TBEdition",
                                   L"TBCherche",   L"TBOutils", L"TBAssistants", L"ShowHints"};
    for (const wchar_t* name : closeFlags) {
        const auto stored = ReadStored(SettingsKey(), name);
        ASSERT_TRUE(stored.has_value()) << platform::Narrow(name);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_DWORD)) << platform::Narrow(name);
        // NoEcho is the one flag of this list that is off by default; the others are expected as
        // 1.
        EXPECT_EQ(stored->number, std::wstring_view(name) == L"NoEcho" ? 0u : 1u) << platform::Narrow(name);
    }
    const auto runLine = ReadStored(SettingsKey(), L"RunLineParam");
    ASSERT_TRUE(runLine.has_value());
    EXPECT_EQ(runLine->type, static_cast<DWORD>(REG_SZ));
    // Neither the first show nor the close may create these values, so they must still be missing
    // after both.
    for (const wchar_t* onlyConfiguration : {L"SortLabels", L"Minimize", L"FontName", L"FontSize"})
        EXPECT_FALSE(ReadStored(SettingsKey(), onlyConfiguration).has_value()) << platform::Narrow(onlyConfiguration);
}

// The editor's visible lines over a long document, in a large window: what the font size changes.
int VisibleLines(TMain& window) {
    ::SetWindowPos(window.Handle(), nullptr, 0, 0, 1200, 1000, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    std::string text;
    // Far more lines than fit in the window, so the scroll bar has a page to report.
    for (int line = 0; line < 1000; ++line)
        text += "x\r\n";
    window.Editor().SetSelText(text);
    SCROLLINFO info{sizeof(info), SIF_PAGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(window.Editor().Handle(), SB_VERT, &info);
    // The page size is the number of lines that fit: a larger font gives a smaller result.
    return static_cast<int>(info.nPage);
}

TEST_F(MainWindowStateTest, SettingsOfTheWrongTypeAreIgnoredAndTheFontSizeIsKeptWithinBounds) {
    // Measures a window opened over the settings that store writes. Each call starts from a
    // deleted key, so a value from one case cannot affect the next.
    const auto linesWith = [this](void (*store)(platform::RegistryKey & key)) {
        platform::RegistryKey::Delete(HKEY_CURRENT_USER, platform::Narrow(SettingsKey()));
        platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, platform::Narrow(SettingsKey()));
        store(key);
        auto window = NewWindow();
        // The toolbar must show in every case, including the one that stores the text "non" where
        // a number belongs.
        EXPECT_TRUE(wine_test::ToolbarShown(wine_test::FindToolbar(window->Handle(), L"Standard")));
        return VisibleLines(*window);
    };
    const int atDefault = linesWith([](platform::RegistryKey&) {});
    const int atSmallest = linesWith([](platform::RegistryKey& key) { key.WriteInteger("FontSize", 6); });
    const int atLargest = linesWith([](platform::RegistryKey& key) { key.WriteInteger("FontSize", 72); });
    // The three baselines must differ, otherwise the equalities below would hold even if the
    // stored size were ignored. Size 6 shows the most lines and 72 the fewest.
    ASSERT_GT(atSmallest, atDefault);
    ASSERT_GT(atDefault, atLargest);

    // Beyond the bounds the nearest one applies: 1000 displays like 72, and 1 like 6.
    EXPECT_EQ(linesWith([](platform::RegistryKey& key) { key.WriteInteger("FontSize", 1000); }), atLargest);
    EXPECT_EQ(linesWith([](platform::RegistryKey& key) { key.WriteInteger("FontSize", 1); }), atSmallest);
    // Zero is treated as a size that is too small, not as a missing value: it gives the smallest
    // font, not the default.
    EXPECT_EQ(linesWith([](platform::RegistryKey& key) { key.WriteInteger("FontSize", 0); }), atSmallest);
    EXPECT_EQ(linesWith([](platform::RegistryKey& key) {
                  // A valid size stored as text: were it converted instead of ignored, 12 would be
                  // used in place of the default.
                  key.WriteString("FontSize", "12");
                  key.WriteInteger("FontName", 12);
                  key.WriteString("AutoReplace", "oui");
                  key.WriteString("TBStandard", "non");
                  key.WriteString("ShowHints", "non");
                  key.WriteInteger("RunLineParam", 3);
              }),
              atDefault)
        << "values of the wrong type read as missing";
    EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(MainWindowStateTest, SettingsThatCannotBeWrittenAreReportedOnceAndTheWindowStillCloses) {
    // No lasting key can be made below a volatile one: every settings write fails.
    const HKEY volatileRoot = [this] {
        // The fixture keeps its key root private, so the path is cut from ProductKey at its last
        // backslash: "1234-1\Quillon" becomes "1234-1".
        HKEY key = nullptr;
        ::RegCreateKeyExW(HKEY_CURRENT_USER, ProductKey().substr(0, ProductKey().rfind(L'\\')).c_str(), 0, nullptr,
                          REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        return key;
    }();
    // A volatile key stays until it is deleted or Windows shuts down, so its handle can be closed
    // at once and the writes below it still fail.
    ASSERT_NE(volatileRoot, nullptr);
    ::RegCloseKey(volatileRoot);

    auto window = NewWindow();
    // One answer for one expected warning; the counts below check that the close does not ask
    // again.
    prompts.AnswerMessage(MessageAnswer::Ok);
    Show(*window);
    ASSERT_EQ(prompts.Asked().size(), 1u) << "told when the window shows";
    EXPECT_EQ(prompts.Asked()[0].messageKind, ui::MessageKind::Warning);
    EXPECT_EQ(prompts.Asked()[0].text,
              "Les paramètres de Quillon ne peuvent pas être enregistrés dans le registre. Les réglages modifiés ne "
              "seront pas conservés.");

    Close(*window);
    EXPECT_EQ(window->Handle(), nullptr) << "the close goes on without the settings";
    EXPECT_EQ(prompts.Asked().size(), 1u) << "told once";
    // Confirms that the writes really failed, without which the test would prove nothing about the
    // close.
    EXPECT_FALSE(ReadStored(SettingsKey(), L"ShowHints").has_value());

    // Never shown: nothing is asked, and the close goes on all the same.
    auto hidden = NewWindow();
    Close(*hidden);
    EXPECT_EQ(hidden->Handle(), nullptr);
    EXPECT_EQ(prompts.Asked().size(), 1u);
}

TEST_F(MainWindowStateTest, ToolbarsAndTooltipsSwitchedFromTheToolbarsMenuStayThatWayAtTheNextStart) {
    // Looks the toolbar up again for each window, since the second window has toolbars of its own.
    const auto standardOf = [](TMain& window) { return wine_test::FindToolbar(window.Handle(), L"Standard"); };
    // Must exist before the first menu opens; it records the menus shown for LastShown.
    const wine_test::PopupMenuWatch menus;
    auto first = NewWindow();
    Show(*first);
    wine_test::ChooseFromContextMenu(first->Handle(), standardOf(*first), 1 /* Standard */);
    // The menu as it was when it opened, before the choice took effect: Standard is still checked
    // here, though its toolbar is hidden just after.
    EXPECT_EQ(menus.LastShown(),
              (std::vector<std::wstring>{L"[x] Standard", L"[x] Edition", L"[x] Recherche", L"[x] Outils",
                                         L"[x] Assistants", L"-", L"[x] Afficher les conseils"}));
    EXPECT_FALSE(wine_test::ToolbarShown(standardOf(*first)));
    // Opened over the Edition toolbar this time, because the Standard one is now hidden.
    wine_test::ChooseFromContextMenu(first->Handle(), wine_test::FindToolbar(first->Handle(), L"Edition"),
                                     6 /* Afficher les conseils */);
    Close(*first);
    EXPECT_EQ(ReadStored(SettingsKey(), L"TBStandard")->number, 0u);
    // The toolbar that was left alone keeps 1, so the zeros come from the two choices and not from
    // a general reset.
    EXPECT_EQ(ReadStored(SettingsKey(), L"TBEdition")->number, 1u);
    EXPECT_EQ(ReadStored(SettingsKey(), L"ShowHints")->number, 0u);

    auto second = NewWindow();
    Show(*second);
    EXPECT_FALSE(wine_test::ToolbarShown(standardOf(*second)));
    const HWND edition = wine_test::FindToolbar(second->Handle(), L"Edition");
    EXPECT_TRUE(wine_test::ToolbarShown(edition));
    const auto tooltips = reinterpret_cast<HWND>(::SendMessageW(edition, TB_GETTOOLTIPS, 0, 0));
    // Escape leaves the menu without a choice.
    ::PostMessageW(second->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    // The Escape is posted before the menu is asked for, because the send below does not return
    // until the menu has closed. The menu's own message loop takes the key from the queue.
    RECT area{};
    ::GetWindowRect(edition, &area);
    ::SendMessageW(second->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edition),
                   MAKELPARAM(area.left + 2, area.top + 2));
    EXPECT_EQ(menus.LastShown(),
              (std::vector<std::wstring>{L"[ ] Standard", L"[x] Edition", L"[x] Recherche", L"[x] Outils",
                                         L"[x] Assistants", L"-", L"[ ] Afficher les conseils"}));
    // Leaving the menu by Escape must not switch the toolbar back on.
    EXPECT_FALSE(wine_test::ToolbarShown(standardOf(*second)));
    EXPECT_NE(tooltips, nullptr);
}

TEST_F(MainWindowStateTest, RecentFilesSurviveTheCloseAndReopenFromTheFileMenu) {
    const auto first = WriteFile("premier.bat", "echo 1\r\n");
    // The "&" in the name is there to check how the menu text escapes it.
    const auto second = WriteFile("second & co.bat", "echo 2\r\n");
    {
        // Limited to this block, so the first window is destroyed before the file is read and the
        // next start begins.
        auto window = NewWindow();
        Show(*window);
        prompts.AnswerOpenFile(first);
        window->Execute("FileOpen");
        prompts.AnswerOpenFile(second);
        window->Execute("FileOpen");
        Close(*window);
    }
    const std::string ini = platform::ReadFileBytes(folder_ / "recents.ini");
    // The file opened last comes first: second is MRU1 and first is MRU2.
    EXPECT_EQ(ini, "[RecentsFiles]\r\nMRU1=" + platform::NarrowAnsi(second.wstring()) +
                       "\r\nMRU2=" + platform::NarrowAnsi(first.wstring()) + "\r\n");

    auto window = NewWindow();
    EXPECT_TRUE(RecentItems(window->Handle()).empty()) << "the list is read at the first show";
    Show(*window);
    std::wstring secondTitle = SystemFileTitle(second);
    // A single "&" in a menu marks the access key, so one from a file name is doubled: "second &
    // co" becomes "second && co".
    secondTitle.insert(secondTitle.find(L'&'), 1, L'&');
    const std::vector<std::wstring> expected = {L"&1 " + secondTitle, L"&2 " + SystemFileTitle(first)};
    EXPECT_EQ(RecentItems(window->Handle()), expected);
    const HMENU fileMenu = ::GetSubMenu(::GetMenu(window->Handle()), 0);
    const int count = ::GetMenuItemCount(fileMenu);
    EXPECT_EQ(MenuText(fileMenu, count - 1), L"&Quitter");
    // GetMenuItemID gives 0 for a separator.
    EXPECT_EQ(::GetMenuItemID(fileMenu, count - 2), 0u) << "a separator between the list and Quitter";

    ::SendMessageW(window->Handle(), WM_COMMAND, documents::DocumentCommands::kFirstRecentFileCommand + 1, 0);
    // The command sent was the first id plus 1, hence the second item, which is the file opened
    // first.
    EXPECT_EQ(platform::ToWide(window->File().DisplayName()), first.wstring());
    EXPECT_EQ(window->Editor().Document().SaveBytes(), "echo 1\r\n");
    const std::vector<std::wstring> reordered = {L"&1 " + SystemFileTitle(first), L"&2 " + secondTitle};
    EXPECT_EQ(RecentItems(window->Handle()), reordered) << "the chosen file moves to the top";
    EXPECT_EQ(prompts.Asked().size(), 2u) << "only the two Open dialogs, no message";
}

TEST_F(MainWindowStateTest, ARecentFilesListHeldByAnotherProgramIsNeitherReadNorOverwritten) {
    // Names a file different from the one opened below, so any rewriting of the list would change
    // the bytes.
    const std::string stored = "[RecentsFiles]\r\nMRU1=C:\\garde.bat\r\n";
    const auto ini = WriteFile("recents.ini", stored);
    const auto opened = WriteFile("ouvert.bat", "echo 1\r\n");
    {
        // Held without sharing, as an editor or a backup tool may hold it.
        const HANDLE held = ::CreateFileW(ini.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        auto window = NewWindow();
        Show(*window);
        // The first show finds the file locked, so the list stays empty instead of showing
        // "garde.bat".
        EXPECT_TRUE(RecentItems(window->Handle()).empty());
        ::CloseHandle(held);
        // The lock is gone by now and a write could succeed: what is tested is that a list that
        // could not be read is not replaced at the close.
        prompts.AnswerOpenFile(opened);
        window->Execute("FileOpen");
        EXPECT_EQ(platform::ToWide(window->File().DisplayName()), opened.wstring()) << "the window works on";
        Close(*window);
    }
    EXPECT_EQ(platform::ReadFileBytes(ini), stored);
}

TEST_F(MainWindowStateTest, TheEndOfTheWindowsSessionKeepsWhatACloseKeeps) {
    const auto opened = WriteFile("ouvert.bat", "echo 1\r\n");
    auto window = NewWindow();
    Show(*window);
    prompts.AnswerOpenFile(opened);
    window->Execute("FileOpen");
    // TRUE agrees to the end of the session; the document just opened is unmodified, so nothing
    // has to be asked.
    ASSERT_EQ(::SendMessageW(window->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
    // The process ends right after this message: no WM_CLOSE or WM_DESTROY follows.
    ::SendMessageW(window->Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(platform::ReadFileBytes(folder_ / "recents.ini"),
              "[RecentsFiles]\r\nMRU1=" + platform::NarrowAnsi(opened.wstring()) + "\r\n");
    EXPECT_TRUE(ReadStored(SettingsKey(), L"ShowHints").has_value());
    // Shortcuts are otherwise written when the window is destroyed, so the end of the session has
    // to write them itself.
    EXPECT_TRUE(ReadStored(SettingsKey() + L"\\Shortcuts 6", L"FileSave").has_value());
}

TEST_F(MainWindowStateTest, AVanishedRecentFileIsReportedAndRemovedAndTheDocumentIsKept) {
    const auto kept = WriteFile("garde.bat", "echo garde\r\n");
    // Opened first below, so it ends up second in the list, which is why the command sent later is
    // the first id plus 1.
    const auto vanished = WriteFile("efface.bat", "echo efface\r\n");
    auto window = NewWindow();
    Show(*window);
    prompts.AnswerOpenFile(vanished);
    window->Execute("FileOpen");
    prompts.AnswerOpenFile(kept);
    window->Execute("FileOpen");
    // Removed only after both files were opened, so the list still names it when it is chosen.
    std::filesystem::remove(vanished);

    prompts.AnswerMessage(MessageAnswer::Ok);
    ::SendMessageW(window->Handle(), WM_COMMAND, documents::DocumentCommands::kFirstRecentFileCommand + 1, 0);

    ASSERT_EQ(prompts.Asked().size(), 3u) << "two Open dialogs, then the error box";
    EXPECT_EQ(prompts.Asked()[2].messageKind, ui::MessageKind::Error);
    EXPECT_EQ(prompts.Asked()[2].text, "Impossible d'ouvrir le fichier à l'adresse \"" +
                                           platform::Narrow(vanished.wstring()) +
                                           "\". Celui-ci a peut-être été renommé, ou effacé.");
    // The failed open must leave the current document in place, and the list must lose just the
    // missing entry.
    EXPECT_EQ(platform::ToWide(window->File().DisplayName()), kept.wstring());
    EXPECT_EQ(RecentItems(window->Handle()), std::vector<std::wstring>{L"&1 " + SystemFileTitle(kept)});
}

TEST_F(MainWindowStateTest, DroppedFilesOnAModifiedDocumentAskUntilOneIsLoaded) {
    // Cancel leaves the typed text in place, so the second file asks again and its No loads it:
    // two questions, one recent file. No on the first file loads it, and the second follows
    // without a question: one question, two recent files.
    const struct {
        const char* label;
        MessageAnswer firstAnswer;
        std::size_t questions;         // a loaded file leaves the document unmodified: no question for the next one
        std::vector<int> recentOrder;  // indexes of the dropped files, most recent first
    } cases[] = {
        {"Cancel skips only the first file", MessageAnswer::Cancel, 2, {1}},
        {"No loads the first, the second follows without a question", MessageAnswer::No, 1, {1, 0}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        // Starts each case with no recorded questions or queued answers, so the counts below
        // belong to that case alone.
        prompts = ui::ScriptedPrompts();
        const std::vector<std::filesystem::path> dropped = {WriteFile("un.bat", "echo un\r\n"),
                                                            WriteFile("deux.bat", "echo deux\r\n")};
        auto window = NewWindow();
        Show(*window);
        ::SendMessageW(window->Editor().Handle(), WM_CHAR, L'x', 0);
        // Without a modification there would be no question, and the cases would not test what
        // they describe.
        ASSERT_TRUE(window->Editor().IsModified());
        prompts.AnswerMessage(testCase.firstAnswer);
        // The second answer is queued only where a second question is expected.
        if (testCase.questions == 2)
            prompts.AnswerMessage(MessageAnswer::No);

        ::SendMessageW(window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(dropped)), 0);

        EXPECT_EQ(prompts.Asked().size(), testCase.questions);
        // An answer left over would mean that an expected question was not asked.
        EXPECT_EQ(prompts.PendingAnswers(), 0u);
        // Both cases end on the second file, whatever happened to the first.
        EXPECT_EQ(platform::ToWide(window->File().DisplayName()), dropped[1].wstring());
        EXPECT_EQ(window->Editor().Document().SaveBytes(), "echo deux\r\n");
        EXPECT_FALSE(window->Editor().IsModified());
        std::vector<std::wstring> expectedRecent;
        for (const int index : testCase.recentOrder) {
            // The number comes from the size before the item is added: order {1, 0} gives "&1"
            // with the second dropped file, then "&2" with the first.
            expectedRecent.push_back(L"&" + std::to_wstring(expectedRecent.size() + 1) + L" " +
                                     SystemFileTitle(dropped[static_cast<std::size_t>(index)]));
        }
        EXPECT_EQ(RecentItems(window->Handle()), expectedRecent);
    }
}

}  // namespace
}  // namespace quillon::app

namespace quillon::app {
namespace {

// The shortcuts are stored before the window is built, checked in its menus, then checked again in
// the registry after the window is destroyed without a WM_CLOSE.
TEST_F(MainWindowStateTest, StoredShortcutsReplaceTheDefaultsAndEveryCommandIsWrittenBackWhenTheWindowGoes) {
    const std::wstring shortcuts = SettingsKey() + L"\\Shortcuts 6";
    {
        platform::RegistryKey key = platform::RegistryKey::Create(HKEY_CURRENT_USER, platform::Narrow(shortcuts));
        key.WriteString("EditCut", "maj+ctrl+x");    // any case
        key.WriteString("FileNew", "");              // removes the default Ctrl+N
        key.WriteString("SoftCon", "Ctrl+Nothing");  // no such key: no shortcut
        key.WriteString("FileOpen", "^K");           // "^" stands for Ctrl
    }
    auto window = NewWindow();
    // The menus show the shortcuts in force.
    const HMENU bar = ::GetMenu(window->Handle());
    // Expected texts are in the program's own spelling, whatever form was stored: "maj+ctrl+x"
    // shows as Maj+Ctrl+X and "^K" as Ctrl+K. "&Enregistrer" has no stored value and shows its
    // default.
    const struct {
        const wchar_t* caption;
        const wchar_t* shortcut;
    } shown[] = {
        {L"Cou&per", L"Maj+Ctrl+X"}, {L"&Nouveau Batch vierge", L""}, {L"C&onsole MS DOS", L""},
        {L"&Ouvrir...", L"Ctrl+K"},  {L"&Enregistrer", L"Ctrl+S"},
    };
    for (const auto& item : shown) {
        const auto found = wine_test::FindMenuItem(bar, item.caption);
        ASSERT_TRUE(found.has_value()) << platform::Narrow(item.caption);
        EXPECT_EQ(found->ShortcutText(), item.shortcut) << platform::Narrow(item.caption);
    }

    ::DestroyWindow(window->Handle());
    // Every command's shortcut is written back, as text, whatever feature the command belongs to.
    for (const wchar_t* name : {L"FileNew", L"EditCut", L"FindFind", L"SoftCon", L"SoftTestSaved", L"ToolREM",
                                L"ToolFindErrors", L"SoftGetInfos"}) {
        const auto stored = ReadStored(shortcuts, name);
        ASSERT_TRUE(stored.has_value()) << platform::Narrow(name);
        EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ)) << platform::Narrow(name);
    }
    // A removed shortcut is written as empty text, which the next start reads as no shortcut, as
    // it did here; a missing value would bring Ctrl+N back.
    EXPECT_EQ(ReadStored(shortcuts, L"FileNew")->text, L"");
    // Defaults are written too, even for commands that had no value in the key before.
    EXPECT_EQ(ReadStored(shortcuts, L"FileSave")->text, L"Ctrl+S");
    EXPECT_EQ(ReadStored(shortcuts, L"SoftTestSaved")->text, L"Maj+F9");
}

}  // namespace
}  // namespace quillon::app
