#pragma once
// TMain, the program's one document window: the frame around the batch editor (menus and toolbars built from the
// features' actions, the status bar, the layout, the title, the close and end-of-session sequence) and the host
// through which the features reach it. The commands themselves belong to the features.

#include <windows.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/status_bar.h"
#include "app/toolbar_set.h"
#include "editor/batch_editor.h"
#include "host/feature.h"
#include "host/feature_host.h"
#include "host/process_launcher.h"
#include "settings/settings_store.h"
#include "settings/shortcut_map_store.h"
#include "sharedlib/kyrql60.h"
#include "uikit/action_list.h"
#include "uikit/window.h"

namespace quillon::documents {
class DocumentCommands;
}
namespace quillon::run {
class RunCommands;
}
namespace quillon::wizards {
class WizardCommands;
}

namespace quillon::app {

class TMain : public uikit::Window, public host::FeatureHost {
public:
    static constexpr wchar_t kClassName[] = L"TMain";
    // The designed size; the program opens the window maximised.
    static constexpr int kDesignedWidth = 733;
    static constexpr int kDesignedHeight = 468;

    // The recent-files list lives in `programFolder` ("recents.ini"), the settings at `settingsLocation` below
    // HKEY_CURRENT_USER; tests give folders and keys of their own.
    TMain(ui::Prompts& prompts, std::filesystem::path programFolder, settings::SettingsLocation settingsLocation = {});
    ~TMain() override;

    // Creates the window hidden, at its designed size, with an empty untitled document.
    bool Create();

    // The file named on the command line: loaded when it exists; otherwise the editor stays empty, the title
    // untitled, and the name is kept so that a later Save asks where to save.
    void OpenStartupFile(const std::wstring& fileName);
    // The window's and every feature's settings: read at start-up, written back at close.
    void LoadSettings();
    void SaveSettings();

    // For the message loop: the modeless windows' keys, the actions' shortcuts and the keys the window handles
    // itself. True when `message` has been handled and must not be dispatched.
    bool PreTranslateMessage(MSG& message);

    // Runs the named command as its menu item does; false when it is disabled. For the command-line modes.
    bool Execute(std::string_view actionName) {
        return actions_.Get(actionName).enabled && actions_.Execute(actions_.CommandIdOf(actionName));
    }
    run::RunCommands& Runs() { return *runs_; }
    // The library's message dialog, for the notices before the step-by-step mode and the keyboard input wizard.
    void SetKyrMessageDialog(const std::function<KyrMsgInfoOut(HWND owner, const KyrMsgInfoIn& info)>& dialog);

    // host::FeatureHost
    HWND Owner() const override { return Handle(); }
    ui::Prompts& Prompts() override { return prompts_; }
    settings::SettingsStore& Settings() override { return settingsStore_; }
    editor::BatchEditor& Editor() override { return editor_; }
    const host::CurrentFile& File() const override { return file_; }
    void SetFile(host::CurrentFile file) override;
    void ReplaceDocument(const std::string& bytes, host::CurrentFile file) override;
    bool SaveIfModified() override;
    bool MayWriteDocument(const std::filesystem::path& path) override;
    void PreserveErrors(bool withMessage) override;
    void ShowHint(const std::wstring& text) override;
    void Relayout() override { Layout(); }
    void SetErrorLine(int line) override;
    host::ProcessLauncher& Launcher() override { return launcher_; }

protected:
    bool OnCreate() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnCommand(int id, int notifyCode, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnSize(int width, int height) override;
    bool OnClose() override;
    void OnDestroy() override;

private:
    bool BuildFrame();
    void BuildMenus();
    void ConnectEditorEvents();
    void OnEditorStatusChange(unsigned changes);
    void OnEditorTextChange();
    void ShowEditorPopup(POINT screenPoint);
    void ShowCommandHint(int commandId);
    void UpdateTitle();
    void UpdateCaretPanel();
    void Layout();
    void OnFirstShow();
    bool OnCloseQuery();
    void SaveShortcutMap();
    void ReportSettingsWriteFailure();
    bool OnContextMenu(HWND source, LPARAM position);

    ui::Prompts& prompts_;
    std::filesystem::path programFolder_;
    settings::SettingsStore settingsStore_;
    settings::ShortcutMapStore shortcutMap_{settingsStore_.Location().settingsKeyPath};
    bool firstShown_ = false;
    bool closeAfterRuns_ = false;
    bool settingsFailureToReport_ = false;  // a write refused before the window showed
    bool endingSession_ = false;
    bool built_ = false;  // OnCreate went through: only then is there a shortcut map to write back
    uikit::ActionList actions_;
    editor::BatchEditor editor_;
    StatusBar statusBar_;
    ToolbarSet toolbars_;
    platform::MenuHandle editorPopup_;
    platform::KernelHandle instanceMutex_;  // held, never waited on, until the process ends
    host::CurrentFile file_;
    int errorLine_ = 0;
    host::ProcessLauncher launcher_{prompts_};

    // Declared after what they use; their order is the order of their menus' and their settings' handling.
    std::unique_ptr<documents::DocumentCommands> documents_;
    std::unique_ptr<run::RunCommands> runs_;
    wizards::WizardCommands* wizards_ = nullptr;  // one of otherFeatures_
    std::vector<std::unique_ptr<host::Feature>> otherFeatures_;
    std::vector<host::Feature*> features_;
};

}  // namespace quillon::app
