#pragma once
// TMain, the program's one document window: the batch editor between the toolbars and the status bar, the menus
// built from its actions, the title, and the file operations on its one document. Every question it asks goes
// through the prompts it is given, so tests can answer them.

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/batch_infos_window.h"
#include "analysis/core/error_finder.h"
#include "analysis/error_list_panel.h"
#include "app/core/keyword_toggle.h"
#include "app/core/main_window_settings.h"
#include "app/core/recent_files.h"
#include "app/status_bar.h"
#include "app/toolbar_dock.h"
#include "appshell/settings_store.h"
#include "appshell/shortcut_map_store.h"
#include "core/ui/prompts.h"
#include "documents/find_replace.h"
#include "editor/batch_editor.h"
#include "platform/files.h"
#include "platform/unique_handle.h"
#include "run/batch_params_window.h"
#include "run/core/auto_pause_footer.h"
#include "run/core/breakpoint.h"
#include "run/core/wrapper_path.h"
#include "run/lines_test_window.h"
#include "run/process_launcher.h"
#include "run/vars_window.h"
#include "sharedlib/kyrql60.h"
#include "uikit/action_list.h"
#include "uikit/window.h"

namespace quillon::app {

class TMain : public uikit::Window {
public:
    static constexpr wchar_t kClassName[] = L"TMain";
    // The designed size; the program opens the window maximised.
    static constexpr int kDesignedWidth = 733;
    static constexpr int kDesignedHeight = 468;
    static constexpr COLORREF kErrorLineBackground = RGB(128, 0, 0);
    static constexpr COLORREF kErrorLineForeground = RGB(255, 255, 255);
    // The File menu's recent files: this command for the first, the next ones for the others. Below the actions'.
    static constexpr int kFirstRecentFileCommand = 900;

    // The recent-files list lives in `programFolder` ("recents.ini"), the settings at `settingsLocation` below
    // HKEY_CURRENT_USER; tests give folders and keys of their own.
    explicit TMain(ui::Prompts& prompts,
                   std::filesystem::path programFolder = platform::ModuleFolder(),
                   appshell::SettingsLocation settingsLocation = {});

    // Creates the window hidden, at its designed size, with an empty untitled document.
    bool Create();

    // The file named on the command line: loaded when it exists (its name made absolute); otherwise the editor
    // stays empty and the name is kept, so that a later Save asks where to save. An empty name leaves the
    // document untitled.
    void OpenStartupFile(const std::wstring& fileName);

    // The window and editor settings: read from the registry and applied at start-up, written back at close.
    void LoadSettings();
    void SaveSettings();

    // Loads each dropped file in turn, each after its own save prompt, then releases the drop.
    void DropFiles(HDROP drop);
    // The File menu's recent file at `index` (0 = most recent) was chosen.
    void OpenRecentFile(std::size_t index);

    // For the message loop: the actions' shortcuts and the keys the window handles itself. True when `message`
    // has been handled and must not be dispatched.
    bool PreTranslateMessage(MSG& message);

    // File operations; each one asks what it needs through the prompts.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Called before a save replaces an existing file, with the file still holding its previous version: the place
    // where that version can be kept. An exception it throws stops the save, with the save's error box.
    using BeforeSaveHook = std::function<void(const std::filesystem::path& existingFile)>;
    void SetBeforeSaveHook(BeforeSaveHook hook) { beforeSave_ = std::move(hook); }
    // Offers to save a modified document. False when the user cancelled or the document could not be saved: the
    // caller then stops its own operation.
    bool SaveIfModified();
    // Loads `path` as the document after the save prompt; the document stays as it was when the file cannot be read.
    bool LoadDocument(const std::filesystem::path& path);

    // Whether the file counts as read-only for saving.
    static bool CheckReadOnly(const std::filesystem::path& path);
    // Follows the file's read-only state: FileSave disabled while it is read-only. The warning is shown once, when
    // the state turns on and `withMessage` is set.
    void PreserveErrors(const std::filesystem::path& path, bool withMessage);

    // The 1-based line drawn white on maroon, 0 for none; any edit clears it.
    void SetErrorLine(int line);
    void ClearErrorLine() { SetErrorLine(0); }
    int ErrorLine() const { return errorLine_; }

    const std::wstring& CurrentFileName() const { return currentFileName_; }
    bool CurrentFileReadOnly() const { return currentFileReadOnly_; }
    // Both known from the first show on.
    bool IsWindowsNT() const { return isWindowsNT_; }
    // The parameters of test runs, UTF-8 as stored in "BatchParams".
    const std::string& BatchParameters() const { return batchParameters_; }
    const RecentFiles& RecentFileList() const { return recentFiles_; }
    bool ToolbarVisible(HWND toolbar) const { return toolbarDock_.IsToolbarVisible(toolbar); }
    // The toolbars menu opened from the dock: a check item per toolbar, then "Afficher les conseils", each check
    // set from the current state. ChooseToolbarsMenuItem acts as clicking the item of that command.
    enum ToolbarsMenuCommand : UINT {
        kMenuStandard = 1,
        kMenuEdition,
        kMenuSearch,
        kMenuTools,
        kMenuShowHints,
    };
    platform::MenuHandle BuildToolbarsMenu() const;
    void ChooseToolbarsMenuItem(UINT command);
    bool ShowHints() const { return settings_.showHints; }
    editor::BatchEditor& Editor() { return editor_; }
    uikit::ActionList& Actions() { return actions_; }
    const StatusBar& Status() const { return statusBar_; }
    HWND StandardToolbar() const { return ToolbarOf(kMenuStandard); }
    HWND EditionToolbar() const { return ToolbarOf(kMenuEdition); }
    HWND ToolsToolbar() const { return ToolbarOf(kMenuTools); }
    HWND SearchToolbar() const { return ToolbarOf(kMenuSearch); }
    documents::FindReplace* SearchDialogs() { return findReplace_.get(); }

    // Runs (main_window_run.cpp). Each run waits for its process while the window stays usable; a close asked for
    // meanwhile takes effect when the last run has ended.
    void SoftTestCurrent();
    void SoftTestSaved();
    void SoftSetParams();
    void SoftCon();
    void SoftRunDialog();
    void MinimizeForRun();
    void RestoreAfterRun();
    run::ProcessLauncher& Launcher() { return launcher_; }

    // The label chooser that the jump toggle opens on a blank line; hidden otherwise.
    HWND LabelChooser() const { return labelChooser_; }
    static constexpr int kLabelChooserId = 210;

    // Debugging (main_window_debug.cpp): the interpreter's step-by-step mode with its notice from KyrQl60, the
    // line-by-line run, the selection and range tests, the variable inspector, and breakpoints. The notice goes
    // through `dialog`, the library's KyrMessageDlg in the program.
    using KyrMessageDialog = std::function<KyrMsgInfoOut(HWND owner, const KyrMsgInfoIn& info)>;
    void SetKyrMessageDialog(KyrMessageDialog dialog) { kyrMessageDialog_ = std::move(dialog); }
    void SoftStepByStepExecute();
    void SoftLineToLineExecute();
    void SoftTestSelExecute();
    void SoftTestLineExecute();
    void SoftVarsToolsExecute();
    // Breakpoints: SoftSetBkp arms the placing mode; the next gutter click asks what the breakpoint does. Outside
    // that mode a click on a breakpoint's mark removes it. They belong to the document: loading or starting another
    // one clears them.
    void SoftSetBkpExecute();
    void SynEditGutterClick(int line);
    void PlaceBreakpoint(int line, run::Breakpoint breakpoint);
    void RemoveBreakpoint(int line);
    bool BreakpointPlacing() const { return breakpointPlacing_; }
    int BreakpointLine() const { return breakpointLine_; }
    // The document's breakpoints, lines as they are now, in line order.
    std::vector<run::Breakpoint> DocumentBreakpoints() const;
    run::TLinesTest& LinesTest() { return linesTest_; }
    run::TwndVars& VarsWindow() { return wndVars_; }

    // The error finder and the batch information window (main_window_analysis.cpp).
    void ToolFindErrorsExecute();
    void SoftGetInfosExecute();
    const analysis::ErrorListPanel& ErrorsListBox() const { return errorsListBox_; }
    const analysis::ErrorFinderResult& SyntaxeErrors() const { return syntaxeErrors_; }
    analysis::TwndBatchInfos& BatchInfosWindow() { return wndBatchInfos_; }

protected:
    bool OnCreate() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnSize(int width, int height) override;
    bool OnClose() override;
    void OnDestroy() override;

private:
    // main_window_actions.cpp
    void DeclareActions();
    void BuildMenus();
    void BuildToolbars();
    HWND ToolbarOf(ToolbarsMenuCommand menuCommand) const;
    bool IsOwnToolbar(HWND window) const;
    void FileNewInstance();
    void EditDelete();
    void UpdateClipboardActions();

    // main_window_state.cpp
    void OnFirstShow();
    bool OnCloseQuery();
    void AddRecentFile(const std::wstring& path);
    void LoadRecentFiles();
    void SaveRecentFiles();
    void SaveShortcutMap();
    void RebuildRecentFilesMenu();
    void ApplyShowHints(bool showHints);

    // main_window.cpp
    void ConnectEditorEvents();
    void OnEditorStatusChange(unsigned changes);
    void OnEditorTextChange();
    void ShowEditorPopup(POINT screenPoint);
    void ShowHint(int commandId);
    void UpdateTitle();
    void Layout();

    // main_window_run.cpp
    void DeclareRunActions();
    static bool RunDialogAvailable();
    void RunWithMinimize(const std::wstring& commandLine, const std::wstring& folder);
    void CloseIfAskedDuringRuns();
    run::AutoPause AutoPauseSetting();

    // main_window_search.cpp
    void DeclareSearchActions();

    // main_window_quick_inserts.cpp
    void DeclareQuickInsertActions();
    bool CreateLabelChooser();
    void ToggleKeywordExecute(KeywordToggle toggle);
    void OpenLabelChooser();
    void HideLabelChooser();
    void AcceptLabelChooser();
    bool PreTranslateLabelChooserMessage(const MSG& message);
    void OnLabelChooserCommand(int notifyCode);
    void UpdateToggleButtons();

    // main_window_debug.cpp
    void DeclareDebugActions();
    // Writes a wrapper at the chosen place, warning first when it is not beside the document, and falls back to the
    // temporary folder when the document's folder refuses it. `pending` registers it for deletion after the run.
    // Returns where it was written.
    std::wstring WriteWrapper(run::WrapperPathChoice choice,
                              std::u16string_view fallbackName,
                              const std::string& bytes,
                              bool pending);
    run::LinesTestHost LinesTestHost();
    bool PreTranslateVarsWindowMessage(MSG& message);
    void ClearBreakpoints();
    std::uint16_t NextBreakpointTag();

    // main_window_analysis.cpp
    void DeclareAnalysisActions();
    bool CreateAnalysisWindows();
    void ErrorsListBoxDblClick(int item);
    void HideErrorList();
    // Places the error list at the bottom of the area from `top` to `bottom`; returns where the editor ends.
    int LayoutErrorList(int top, int width, int bottom);
    analysis::BatchDocument CurrentBatchDocument();
    bool PreTranslateAnalysisMessage(MSG& message);

    // main_window_files.cpp
    void ClearDocument();
    void SetCurrentFileName(std::wstring name);
    bool WriteDocument(const std::filesystem::path& path);
    ui::FileDialogRequest BatchDialogRequest(std::string caption) const;

    ui::Prompts& prompts_;
    std::filesystem::path programFolder_;
    appshell::SettingsStore settingsStore_;
    appshell::ShortcutMapStore shortcutMap_{settingsStore_.Location().settingsKeyPath};
    MainWindowSettings settings_;
    RecentFiles recentFiles_;
    bool recentFilesLoaded_ = false;  // from the first show: the list is only saved once it has been read
    bool firstShown_ = false;
    bool isWindowsNT_ = false;
    std::string batchParameters_;
    uikit::ActionList actions_;
    editor::BatchEditor editor_;
    StatusBar statusBar_;
    ToolbarDock toolbarDock_;
    // The toolbars built so far, in dock order; each has its item in the toolbars menu and its stored visibility.
    struct DockedToolbar {
        ToolbarsMenuCommand menuCommand;
        HWND handle;
        bool ToolbarVisibility::*visible;
    };
    std::vector<DockedToolbar> toolbars_;
    platform::MenuHandle editorPopup_;
    platform::KernelHandle instanceMutex_;  // held, never waited on, until the process ends

    std::wstring currentFileName_;
    bool currentFileReadOnly_ = false;
    int errorLine_ = 0;
    std::wstring comSpecPath_;

    // Made once the window exists; it refers to the editor, declared above, so it goes first.
    std::unique_ptr<documents::FindReplace> findReplace_;

    analysis::ErrorListPanel errorsListBox_;
    analysis::ErrorFinderResult syntaxeErrors_;  // kept after an analysis: the list's double click reads it
    analysis::TwndBatchInfos wndBatchInfos_{[this] { return CurrentBatchDocument(); }};

    run::ProcessLauncher launcher_{prompts_};
    run::TwndBatchParams wndBatchParams_{settingsStore_};
    bool closeAfterRuns_ = false;

    BeforeSaveHook beforeSave_;
    KyrMessageDialog kyrMessageDialog_;
    HWND labelChooser_ = nullptr;  // ComboBox: a child, destroyed with the window
    run::TLinesTest linesTest_{prompts_, LinesTestHost()};
    run::TwndVars wndVars_;
    std::map<std::uint16_t, run::Breakpoint> breakpoints_;  // by the tag of their line (the line field is unused)
    std::uint16_t nextBreakpointTag_ = 0;
    bool breakpointPlacing_ = false;
    int breakpointLine_ = 0;
};

}  // namespace quillon::app
