// What the main window keeps across runs and receives from the shell: the settings moved to and from the registry,
// the first show, the close, the recent-files list of the File menu with its "recents.ini", and dropped files.

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/main_window.h"
#include "app/startup_flags.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"

namespace quillon::app {
namespace {

using platform::ToU16;
using platform::ToWide;

const wchar_t* ToolbarsMenuCaption(TMain::ToolbarsMenuCommand command) {
    switch (command) {
        case TMain::kMenuStandard:
            return L"Standard";
        case TMain::kMenuEdition:
            return L"Edition";
        case TMain::kMenuSearch:
            return L"Recherche";
        case TMain::kMenuTools:
            return L"Outils";
        default:
            return L"";
    }
}

// The system's file title: the name without its folder, and without its extension when the shell hides them.
std::u16string SystemFileTitle(std::u16string_view path) {
    const std::wstring wide = ToWide(path);
    std::wstring title(MAX_PATH, L'\0');
    short needed = ::GetFileTitleW(wide.c_str(), title.data(), static_cast<WORD>(title.size()));
    if (needed > static_cast<short>(title.size())) {
        title.resize(static_cast<std::size_t>(needed));
        needed = ::GetFileTitleW(wide.c_str(), title.data(), static_cast<WORD>(title.size()));
    }
    if (needed != 0)
        return ToU16(std::filesystem::path(wide).filename().wstring());
    title.resize(std::wcslen(title.c_str()));
    return ToU16(title);
}

bool IsNtFamily() {
    // The platform id is all that is asked; the manifest-dependent version numbers do not matter here.
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const BOOL known = ::GetVersionExW(&version);
#pragma GCC diagnostic pop
    return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

bool IsRecentFileCommand(UINT id) {
    return id >= static_cast<UINT>(TMain::kFirstRecentFileCommand) &&
           id < static_cast<UINT>(TMain::kFirstRecentFileCommand) + kRecentFilesCapacity;
}

int PositionOfCommand(HMENU menu, UINT id) {
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (::GetMenuItemID(menu, position) == id)
            return position;
    }
    return -1;
}

}  // namespace

void TMain::LoadSettings() {
    settingsStore_.LoadSettings(settings_);
    for (const DockedToolbar& toolbar : toolbars_)
        toolbarDock_.ShowToolbar(toolbar.handle, settings_.toolbars.*toolbar.visible);
    if (settings_.fontSize > 0)
        editor_.SetFont(platform::Widen(settings_.fontName), settings_.fontSize);
    ApplyShowHints(settings_.showHints);
    linesTest_.SetNoEcho(settings_.noEcho);
    linesTest_.SetParameters(settings_.runLineParameters);
    Layout();
}

void TMain::SaveSettings() {
    // The toolbars not built yet keep the state they were loaded with.
    for (const DockedToolbar& toolbar : toolbars_)
        settings_.toolbars.*toolbar.visible = toolbarDock_.IsToolbarVisible(toolbar.handle);
    settings_.noEcho = linesTest_.NoEcho();
    settings_.runLineParameters = linesTest_.Parameters();
    settingsStore_.SaveSettings(settings_);
}

void TMain::ApplyShowHints(bool showHints) {
    settings_.showHints = showHints;
    for (const DockedToolbar& toolbar : toolbars_) {
        const auto tooltips = reinterpret_cast<HWND>(::SendMessageW(toolbar.handle, TB_GETTOOLTIPS, 0, 0));
        if (tooltips != nullptr)
            ::SendMessageW(tooltips, TTM_ACTIVATE, showHints ? TRUE : FALSE, 0);
    }
}

platform::MenuHandle TMain::BuildToolbarsMenu() const {
    platform::MenuHandle menu(::CreatePopupMenu());
    const auto checked = [](bool on) { return MF_STRING | (on ? MF_CHECKED : MF_UNCHECKED); };
    for (const DockedToolbar& toolbar : toolbars_) {
        ::AppendMenuW(menu.get(), checked(toolbarDock_.IsToolbarVisible(toolbar.handle)), toolbar.menuCommand,
                      ToolbarsMenuCaption(toolbar.menuCommand));
    }
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.get(), checked(settings_.showHints), kMenuShowHints, L"Afficher les conseils");
    return menu;
}

void TMain::ChooseToolbarsMenuItem(UINT command) {
    switch (command) {
        case kMenuShowHints:
            ApplyShowHints(!settings_.showHints);
            break;
        default:
            if (const HWND toolbar = ToolbarOf(static_cast<ToolbarsMenuCommand>(command))) {
                toolbarDock_.ShowToolbar(toolbar, !toolbarDock_.IsToolbarVisible(toolbar));
                Layout();
            }
            break;
    }
}

void TMain::OnFirstShow() {
    if (IsNtFamily()) {
        isWindowsNT_ = true;
        if (actions_.Table().Find("SoftStepByStep") != nullptr)
            actions_.SetEnabled("SoftStepByStep", false);
    }
    LoadRecentFiles();
    batchParameters_ = settingsStore_.ReadAtFirstShow().batchParameters;
}

bool TMain::OnCloseQuery() {
    if (DebugMode())
        WriteDebugLine(L"Message : WM_CloseQuery");
    return SaveIfModified();
}

void TMain::LoadRecentFiles() {
    const std::filesystem::path iniPath = programFolder_ / ToWide(kRecentFilesIniName);
    std::string text;
    try {
        if (platform::FileExists(iniPath))
            text = platform::ReadFileBytes(iniPath);
        recentFilesLoaded_ = true;
    } catch (const platform::SystemError&) {
        // A list that cannot be read (another program holds it) starts empty and is not written back at close, so
        // the stored one is not replaced by what this session alone opened.
    }
    recentFiles_ = ReadRecentFilesIni(text);
    RebuildRecentFilesMenu();
}

void TMain::SaveRecentFiles() {
    // A window that was never shown never read the file: writing its empty list would wipe the stored one.
    if (!recentFilesLoaded_)
        return;
    const std::filesystem::path iniPath = programFolder_ / ToWide(kRecentFilesIniName);
    try {
        if (platform::FileExists(iniPath)) {
            platform::ReplaceFileBytes(iniPath, WriteRecentFilesIni(platform::ReadFileBytes(iniPath), recentFiles_));
        } else {
            platform::WriteFileBytes(iniPath, WriteRecentFilesIni({}, recentFiles_));
        }
    } catch (const platform::SystemError&) {
        // The list is a convenience: a file that cannot be written must not keep the program from closing.
    }
}

void TMain::AddRecentFile(const std::wstring& path) {
    recentFiles_.Add(ToU16(path));
    RebuildRecentFilesMenu();
}

void TMain::RebuildRecentFilesMenu() {
    const HMENU fileMenu = ::GetSubMenu(::GetMenu(Handle()), 0);
    const UINT exitId = static_cast<UINT>(actions_.CommandIdOf("FileExit"));
    if (fileMenu == nullptr)
        return;
    // The items sit just above "&Quitter", followed by a separator of their own.
    int exitPosition = PositionOfCommand(fileMenu, exitId);
    if (exitPosition >= 2 && ::GetMenuItemID(fileMenu, exitPosition - 1) == 0 &&
        IsRecentFileCommand(::GetMenuItemID(fileMenu, exitPosition - 2)))
        ::DeleteMenu(fileMenu, static_cast<UINT>(exitPosition - 1), MF_BYPOSITION);
    for (std::size_t index = 0; index < kRecentFilesCapacity; ++index)
        ::DeleteMenu(fileMenu, static_cast<UINT>(kFirstRecentFileCommand + index), MF_BYCOMMAND);

    const std::vector<std::u16string> captions = recentFiles_.MenuCaptions(SystemFileTitle);
    exitPosition = PositionOfCommand(fileMenu, exitId);
    if (exitPosition < 0 || captions.empty())
        return;
    UINT position = static_cast<UINT>(exitPosition);
    for (std::size_t index = 0; index < captions.size(); ++index) {
        ::InsertMenuW(fileMenu, position++, MF_BYPOSITION | MF_STRING, kFirstRecentFileCommand + index,
                      ToWide(captions[index]).c_str());
    }
    ::InsertMenuW(fileMenu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

void TMain::OpenRecentFile(std::size_t index) {
    if (index >= recentFiles_.Paths().size())
        return;
    const std::u16string path = recentFiles_.Paths()[index];
    // Chosen means used: the entry moves to the top whatever follows.
    AddRecentFile(ToWide(path));
    if (!platform::FileExists(ToWide(path))) {
        prompts_.Message(ui::MessageKind::Error,
                         "Impossible d'ouvrir le fichier à l'adresse \"" + platform::Narrow(ToWide(path)) +
                             "\". Celui-ci a peut-être été renommé, ou effacé.",
                         ui::MessageButtons::Ok);
        recentFiles_.Remove(path);
        RebuildRecentFilesMenu();
        return;
    }
    if (!SaveIfModified())
        return;
    LoadDocument(ToWide(path));
}

void TMain::DropFiles(HDROP drop) {
    // Released whatever happens to the files.
    const std::unique_ptr<std::remove_pointer_t<HDROP>, decltype(&::DragFinish)> release(drop, &::DragFinish);
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT index = 0; index < count; ++index) {
        // Asked for its real length, so that no long path is cut.
        std::wstring path(::DragQueryFileW(drop, index, nullptr, 0) + 1, L'\0');
        path.resize(::DragQueryFileW(drop, index, path.data(), static_cast<UINT>(path.size())));
        if (path.empty() || !SaveIfModified())
            continue;
        if (LoadDocument(path))
            AddRecentFile(currentFileName_);
    }
}

}  // namespace quillon::app
