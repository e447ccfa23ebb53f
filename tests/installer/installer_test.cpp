// The installer run silently as an administrator would: what it copies, the shortcuts and registry entries it
// makes, the installed program starting, and the uninstaller taking all of it away again but the user's files.

#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/wide.h"
#include "settings/core/shell_entries.h"
#include "tests/wine/support/process_windows.h"

namespace quillon::installer {
namespace {

namespace fs = std::filesystem;
using platform::Process;
using wine_test::ChildTexts;
using wine_test::ClassOf;
using wine_test::TextOf;
using wine_test::WaitForWindow;

const fs::path kInstaller = QUILLON_INSTALLER;
// The program folder as the installer was made from it.
const fs::path kStagedFolder = QUILLON_INSTALLER_STAGE;
const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon";
const wchar_t kSettingsKey[] = L"Software\\Norvane\\Quillon\\6";

fs::path KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// These are the folders shared by all users, in line with the uninstall entry under
// HKEY_LOCAL_MACHINE. The shell entries and settings checked below are under HKEY_CURRENT_USER.
const fs::path kMenuFolder = KnownFolder(CSIDL_COMMON_PROGRAMS) / L"Quillon";
const fs::path kDesktopShortcut = KnownFolder(CSIDL_COMMON_DESKTOPDIRECTORY) / L"Quillon.lnk";

// Gives nothing when the value is absent, is not a REG_SZ or does not fit in the buffer, which
// keeps a missing value apart from an empty one. An empty `value` name reads the default value of
// the key.
std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key, const wchar_t* value) {
    wchar_t data[1024] = {};
    // The size is counted in bytes, not characters: RegGetValueW expects it so, and it includes
    // the terminating null.
    DWORD size = sizeof(data);
    if (::RegGetValueW(root, key.c_str(), value, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return data;
}

bool KeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(opened);
    return true;
}

// The target of a shell link as Explorer resolves it.
std::wstring ShortcutTarget(const fs::path& link) {
    // COM must be initialised on this thread, which the fixture does in SetUp. The failure texts
    // in angle brackets cannot be paths, so a comparison fails and its message tells the cause.
    IShellLinkW* shellLink = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&shellLink))))
        return L"<no shell link object>";
    std::wstring target = L"<unreadable>";
    IPersistFile* file = nullptr;
    // The link file is loaded through IPersistFile, and the same object then gives the path
    // through IShellLinkW. SLGP_RAWPATH returns it as stored, with any environment variables
    // unexpanded.
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
            SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH)))
            target = path;
        file->Release();
    }
    shellLink->Release();
    return target;
}

// Files of the staged program folder, as paths relative to it.
std::vector<fs::path> ShippedFiles() {
    // Folders are left out, so an empty one does not appear here and needs a check of its own.
    // Relative paths can be joined to the installed folder as they are.
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(kStagedFolder)) {
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), kStagedFolder));
    }
    return files;
}

// NSIS's uninstaller copies itself to the temporary folder and runs from there, so that it can delete its own
// file, while the program started ends at once: the uninstall is over when the copy has deleted the entry in
// "Ajout/suppression de programmes", its last step.
void WaitForUninstallerCopy() {
    // Waits at most 300 times 100 ms, about 30 seconds. Running out of time is not reported here:
    // a test that depends on the entry being gone has to check the key itself.
    for (int tried = 0; tried < 300 && KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); ++tried)
        ::Sleep(100);
    // A moment more for the copy to remove its own temporary folder and end.
    ::Sleep(500);
}

DWORD RunInstaller(const std::wstring& options) {
    // `/S` runs the installer silently. The options come last because NSIS requires `/D=` to be
    // the final one on the command line.
    return Process::Start(L"\"" + kInstaller.wstring() + L"\" /S " + options).Wait();
}

DWORD Uninstall(const fs::path& folder) {
    // The status is that of the program started, not of the copy that does the deleting, so tests
    // must also look at what is left on disk and in the registry.
    const DWORD status = Process::Start(L"\"" + (folder / L"Desinstaller.exe").wstring() + L"\" /S").Wait();
    WaitForUninstallerCopy();
    return status;
}

// Gives each test COM, a destination of its own and, at the end, a clean folder and clean user
// settings. The entries made by the installer for the machine are taken away by the uninstaller
// that the tests run.
class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        // The name has spaces and an accent, so quoting and character conversion are exercised all
        // along. The folder is not created here: the installer has to make it.
        folder_ = fs::path(L"C:\\") / (L"Quillon installé " + std::to_wstring(++count_));
    }
    void TearDown() override {
        // With an error code, remove_all reports a file it cannot delete without throwing out of
        // the clean-up.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Norvane");
        ::CoUninitialize();
    }
    // No quotes round the path in spite of its spaces: NSIS takes the rest of the command line
    // after `/D=` as the folder.
    std::wstring Destination() const { return L"/D=" + folder_.wstring(); }

    fs::path folder_;
    // GoogleTest builds a new fixture object for each test, so the counter has to be static for
    // the folder names to differ.
    static inline int count_ = 0;
};

void ExpectInstalledIn(const fs::path& folder) {
    for (const fs::path& file : ShippedFiles())
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file.string();
    // Names files outright because the loop above compares with the staged folder: a file missing
    // from that folder would go unnoticed there.
    for (const char* file :
         {"Quillon.exe", "KyrQl60.dll", "Upstride.exe", "update.ini", "AideQl.htm", "Tutoriel.pdf",
          "MakeComponents.htm", "Components/ExemplePause.dll", "Exemples/Menu.bat", "Exemples/Sauvegarde.bat",
          "Exemples/Boucle.bat", "Exemples/ExpansionRetardee.bat", "Desinstaller.exe"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
    // ShippedFiles lists regular files and would not show an empty folder.
    EXPECT_TRUE(fs::is_directory(folder / "Plugins"));
}

// Starts the installed program as a user's first start does: the personal details, the welcome window, then the
// main window, closed again.
void StartToMainWindow(const fs::path& folder) {
    const Process process = Process::Start(L"\"" + (folder / L"Quillon.exe").wstring() + L"\"", folder);
    HWND mainWindow = nullptr;
    // Looks up to 300 times, pausing 100 ms at most between looks. The pause waits on the process
    // itself, so it ends early if the program does.
    for (int tried = 0; tried < 300 && mainWindow == nullptr && !process.HasEnded(); ++tried) {
        // The dialogs are recognised by their titles and the main window by its class. OK is
        // posted rather than sent, so this loop does not wait for a dialog to handle it.
        for (const HWND window : wine_test::WindowsOf(process.Id())) {
            const std::wstring text = TextOf(window);
            if (ClassOf(window) == L"TMain")
                mainWindow = window;
            else if (text == L"Personnalisez votre copie" || text == L"Quillon - Bienvenue !")
                ::PostMessageW(window, WM_COMMAND, IDOK, 0);
        }
        ::WaitForSingleObject(process.Handle(), 100);
    }
    // In a helper, ASSERT leaves the helper and not the test: the caller goes on to its next step.
    ASSERT_NE(mainWindow, nullptr) << "no main window, exit code " << process.ExitCode();
    // rfind from position 0 can match only at the start, so 0 means that the title begins with
    // "Quillon".
    EXPECT_EQ(TextOf(mainWindow).rfind(L"Quillon", 0), 0u) << platform::Narrow(TextOf(mainWindow));
    ::PostMessageW(mainWindow, WM_CLOSE, 0, 0);
    EXPECT_EQ(process.Wait(), 0u);
}

TEST_F(Installer, InstallsStartsAndUninstallsLeavingOnlyTheUsersFiles) {
    // `/SHELL` asks for the Explorer menu entries checked below; the next test, run without it,
    // expects none.
    ASSERT_EQ(RunInstaller(L"/SHELL " + Destination()), 0u);
    ExpectInstalledIn(folder_);

    const struct {
        const wchar_t* link;
        fs::path target;
    } shortcuts[] = {
        {L"Quillon.lnk", folder_ / L"Quillon.exe"},
        {L"Aide de Quillon.lnk", folder_ / L"AideQl.htm"},
        {L"Tutoriel des fichiers batch.lnk", folder_ / L"Tutoriel.pdf"},
        {L"Exemples.lnk", folder_ / L"Exemples"},
        {L"Désinstaller Quillon.lnk", folder_ / L"Desinstaller.exe"},
    };
    for (const auto& shortcut : shortcuts)
        EXPECT_EQ(ShortcutTarget(kMenuFolder / shortcut.link), shortcut.target.wstring())
            << platform::Narrow(shortcut.link);
    EXPECT_EQ(ShortcutTarget(kDesktopShortcut), (folder_ / L"Quillon.exe").wstring());

    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayName"), L"Quillon");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"DisplayVersion"), L"6.2.0.2");
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"InstallLocation"), folder_.wstring());
    EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, kUninstallKey, L"UninstallString"),
              L"\"" + (folder_ / L"Desinstaller.exe").wstring() + L"\"");

    // The entries the configuration dialog writes, word for word.
    const std::string program = platform::Narrow((folder_ / L"Quillon.exe").wstring());
    // The command lines of the entries depend on the path of the command interpreter, so the
    // expected ones are built with the value this process sees.
    wchar_t comSpec[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"COMSPEC", comSpec, MAX_PATH);
    // The expected texts come from the settings code itself, so the installer and the program
    // cannot drift apart unnoticed.
    for (const settings::ShellEntry entry : {settings::ShellEntry::EditWithQuillon, settings::ShellEntry::StepByStep,
                                             settings::ShellEntry::Compile, settings::ShellEntry::DosEnvironment}) {
        const settings::ShellEntryDefinition definition = settings::DefinitionOf(entry);
        const std::wstring key = L"Software\\Classes\\" + platform::Widen(definition.keyPath);
        SCOPED_TRACE(definition.keyPath);
        // The menu text is the default value of the key, and the command line that of its
        // "command" subkey.
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, key, L""), platform::Widen(definition.menuText));
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, key + L"\\command", L""),
                  platform::Widen(settings::ShellEntryCommandLine(entry, program, platform::Narrow(comSpec))));
    }

    StartToMainWindow(folder_);
    // One file goes in the program folder and one in a folder that also holds shipped files. The
    // uninstaller must therefore remove what was installed, item by item, and not whole folders.
    platform::WriteFileBytes(folder_ / "mes notes.txt", "à garder");
    platform::WriteFileBytes(folder_ / "Components" / "MonComposant.dll", "MZ");

    ASSERT_EQ(Uninstall(folder_), 0u);
    for (const fs::path& file : ShippedFiles())
        EXPECT_FALSE(fs::exists(folder_ / file)) << file.string();
    EXPECT_FALSE(fs::exists(folder_ / "Desinstaller.exe"));
    EXPECT_FALSE(fs::exists(folder_ / "Exemples"));
    EXPECT_FALSE(fs::exists(folder_ / "Plugins"));
    EXPECT_FALSE(fs::exists(kMenuFolder));
    EXPECT_FALSE(fs::exists(kDesktopShortcut));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\BatFile\\Shell\\QLEdit"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\BatFile\\Shell\\QLSbyS"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\BatFile\\Shell\\QLComp"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\Directory\\Shell\\Norvane"));

    // The user's own files, the details typed at the first start among them, stay.
    EXPECT_EQ(platform::ReadFileBytes(folder_ / "mes notes.txt"), "à garder");
    EXPECT_TRUE(fs::exists(folder_ / "Components" / "MonComposant.dll"));
    EXPECT_TRUE(fs::exists(folder_ / "user.inf"));
}

TEST_F(Installer, WithoutOptionsMakesNoShellEntriesAndOnRequestNoDesktopShortcut) {
    // `/SANSBUREAU` drops the desktop shortcut alone: the menu shortcut is still expected.
    ASSERT_EQ(RunInstaller(L"/SANSBUREAU " + Destination()), 0u);
    EXPECT_TRUE(fs::exists(kMenuFolder / L"Quillon.lnk"));
    EXPECT_FALSE(fs::exists(kDesktopShortcut));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\BatFile\\Shell\\QLEdit"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Classes\\Directory\\Shell\\Norvane"));
    ASSERT_EQ(Uninstall(folder_), 0u);
    // The program was not started and no file was added, so nothing holds the folder back and it
    // must go entirely, unlike in the test above.
    EXPECT_FALSE(fs::exists(folder_));
}

TEST_F(Installer, ReinstallingGoesToTheSameFolderAndKeepsTheUsersSettingsAndFiles) {
    ASSERT_EQ(RunInstaller(Destination()), 0u);
    // These bytes are compared after the second installation, so the file must be neither replaced
    // nor rewritten.
    const std::string details = "[Registration]\r\nUser=Élodie\r\nOrganization=Norvane\r\n";
    platform::WriteFileBytes(folder_ / "user.inf", details);
    platform::WriteFileBytes(folder_ / "Exemples" / "Perso.bat", "@echo off\r\n");
    HKEY settings = nullptr;
    // The key is made by hand, as the program does not run in this test. The size given for the
    // value includes the terminating null, as REG_SZ expects: 15 characters, 30 bytes.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &settings, nullptr),
              ERROR_SUCCESS);
    ::RegSetValueExW(settings, L"FontName", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"Lucida Console"),
                     sizeof(L"Lucida Console"));
    ::RegCloseKey(settings);
    // With the program deleted, finding it again proves that the second run really copied files to
    // this folder.
    fs::remove(folder_ / "Quillon.exe");

    // No destination is given, so the installer has to find the earlier folder by itself. That
    // folder carries the number of the test, so a default folder would not match.
    ASSERT_EQ(RunInstaller(L""), 0u);
    ExpectInstalledIn(folder_);
    EXPECT_EQ(platform::ReadFileBytes(folder_ / "user.inf"), details);
    EXPECT_TRUE(fs::exists(folder_ / "Exemples" / "Perso.bat"));
    EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, kSettingsKey, L"FontName"), L"Lucida Console");

    ASSERT_EQ(Uninstall(folder_), 0u);
    // The user's batch file keeps the Exemples folder in place, while the shipped ones beside it
    // go.
    EXPECT_TRUE(fs::exists(folder_ / "Exemples" / "Perso.bat"));
    EXPECT_FALSE(fs::exists(folder_ / "Exemples" / "Menu.bat"));
}

TEST_F(Installer, RefusesADestinationItCannotWriteWithAFrenchMessage) {
    // Wine runs the tests as root, whom no permission stops: a folder of the kernel's, where nothing can be made,
    // stands in. (A destination below a file or on a missing drive is no valid path to NSIS, which then installs
    // to its default folder instead.)
    const std::wstring destination = L"Z:\\proc\\Quillon";
    // Started directly and not through RunInstaller, which waits for the end: the process ends
    // only after the message is answered.
    const Process process = Process::Start(L"\"" + kInstaller.wstring() + L"\" /S /D=" + destination);
    // "#32770" is the window class of Windows dialog boxes, message boxes included.
    const HWND box = WaitForWindow(process, [](HWND window) { return ClassOf(window) == L"#32770"; });
    ASSERT_NE(box, nullptr) << "no message, exit code " << process.ExitCode();
    const std::vector<std::wstring> texts = ChildTexts(box);
    const std::wstring message = L"Impossible d'écrire dans le dossier « " + destination +
                                 L" ».\r\n\r\nChoisissez un autre dossier de destination, ou lancez "
                                 L"l'installation avec un compte autorisé à écrire dans ce dossier.";
    // The whole text must match, line breaks included, since the comparison is between complete
    // strings.
    EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end());
    ::PostMessageW(box, WM_COMMAND, IDOK, 0);
    // NSIS ends with 2 when the script itself aborts the installation, and with 1 when the user
    // cancels.
    EXPECT_EQ(process.Wait(), 2u);
    // The refusal has to come before the registry and the menu are touched.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(fs::exists(kMenuFolder));
}

// Uses no fixture, as the installer is read as a file and not run.
TEST(InstallerFile, CarriesTheVersionResource) {
    DWORD ignored = 0;
    // The size is 0 when the file has no version resource, which leaves the vector empty and stops
    // the test at the next line.
    std::vector<BYTE> data(::GetFileVersionInfoSizeW(kInstaller.c_str(), &ignored));
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(::GetFileVersionInfoW(kInstaller.c_str(), 0, static_cast<DWORD>(data.size()), data.data()));
    // VerQueryValueW returns a pointer into `data`; the text is copied out of it. A missing name
    // gives a text that no expected value equals.
    const auto text = [&](const wchar_t* name) -> std::wstring {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040C04E4\\") + name;
        if (!::VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0)
            return L"<absent>";
        return static_cast<const wchar_t*>(value);
    };
    UINT length = 0;
    void* value = nullptr;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // The resource stores the language first, then the code page. MAKELONG takes the low word
    // first, so the code page 0x04E4 ends up low and the language 0x040C high.
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(translation[1], translation[0])), 0x040C04E4u)
        << "French, Windows code page 1252";
    EXPECT_EQ(text(L"ProductName"), L"Quillon");
    EXPECT_EQ(text(L"FileVersion"), L"6.2.0.2");
    EXPECT_EQ(text(L"FileDescription"), L"Programme d'installation de Quillon");
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", &value, &length));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // Each half packs two numbers, the first in the high word: MAKELONG(2, 6) is 0x00060002 for
    // 6.2, and MAKELONG(2, 0) gives 0.2, together 6.2.0.2.
    EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(2, 6)));
    EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(2, 0)));
}

}  // namespace
}  // namespace quillon::installer
