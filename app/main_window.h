#pragma once
// TMain, the program's one document window: the batch editor between the toolbars and the status bar, the menus
// built from its actions, the title, and the file operations on its one document. Every question it asks goes
// through the prompts it is given, so tests can answer them.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "app/status_bar.h"
#include "app/toolbar_dock.h"
#include "core/ui/prompts.h"
#include "editor/batch_editor.h"
#include "platform/unique_handle.h"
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

    explicit TMain(ui::Prompts& prompts);

    // Creates the window hidden, at its designed size, with an empty untitled document.
    bool Create();

    // The file named on the command line: loaded when it exists (its name made absolute); otherwise the editor
    // stays empty and the name is kept, so that a later Save asks where to save. An empty name leaves the
    // document untitled.
    void OpenStartupFile(const std::wstring& fileName);

    // For the message loop: the actions' shortcuts and the keys the window handles itself. True when `message`
    // has been handled and must not be dispatched.
    bool PreTranslateMessage(MSG& message);

    // File operations; each one asks what it needs through the prompts.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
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
    const std::wstring& ComSpecPath() const { return comSpecPath_; }
    editor::BatchEditor& Editor() { return editor_; }
    uikit::ActionList& Actions() { return actions_; }
    const StatusBar& Status() const { return statusBar_; }
    HMENU EditorPopupMenu() const { return editorPopup_.get(); }
    HWND StandardToolbar() const { return standardToolbar_; }
    HWND EditionToolbar() const { return editionToolbar_; }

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
    void FileNewInstance();
    void EditDelete();
    void UpdateClipboardActions();

    // main_window.cpp
    void ConnectEditorEvents();
    void OnEditorStatusChange(unsigned changes);
    void OnEditorTextChange();
    void ShowEditorPopup(POINT screenPoint);
    void ShowHint(int commandId);
    void UpdateTitle();
    void Layout();

    // main_window_files.cpp
    void ClearDocument();
    void SetCurrentFileName(std::wstring name);
    bool WriteDocument(const std::filesystem::path& path);
    ui::FileDialogRequest BatchDialogRequest(std::string caption) const;

    ui::Prompts& prompts_;
    uikit::ActionList actions_;
    editor::BatchEditor editor_;
    StatusBar statusBar_;
    ToolbarDock toolbarDock_;
    HWND standardToolbar_ = nullptr;
    HWND editionToolbar_ = nullptr;
    platform::MenuHandle editorPopup_;
    platform::KernelHandle instanceMutex_;  // held, never waited on, until the process ends

    std::wstring currentFileName_;
    bool currentFileReadOnly_ = false;
    int errorLine_ = 0;
    std::wstring comSpecPath_;
};

}  // namespace quillon::app
