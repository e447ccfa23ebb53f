#pragma once
// The documents' commands: New, Open, Save, Save As and the save prompt with the read-only rule; the recent files
// of the File menu with their "recents.ini"; dropped files; a new instance and Exit; the Edit menu over the editor;
// and Find, Replace and Find Next. A file is read whole before the document is replaced, and an existing file is
// replaced in one step, so that neither a failed read nor a failed write loses text.

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "documents/core/recent_files.h"
#include "documents/find_replace.h"
#include "host/feature.h"

namespace quillon::host {
class FeatureHost;
}
namespace quillon::ui {
struct FileDialogRequest;
}

namespace quillon::documents {

class DocumentCommands : public host::Feature {
public:
    // The recent-files list lives in `programFolder` ("recents.ini").
    DocumentCommands(host::FeatureHost& host, std::filesystem::path programFolder);
    ~DocumentCommands() override;

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    void OnFirstShow() override;
    void SaveSettings() override;
    void OnEditorStatusChange(unsigned changes) override;
    void OnEditorTextChange() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BeforeMenuShown() override;

    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Offers to save a modified document. False when the user cancelled or the document could not be saved.
    bool SaveIfModified();
    // Loads `path` as the document; it stays as it was when the file cannot be read.
    bool LoadDocument(const std::filesystem::path& path);
    // The file named on the command line: loaded when it exists (its name made absolute); otherwise the editor
    // stays empty and the name is kept, so that a later Save asks where to save.
    void OpenStartupFile(const std::wstring& fileName);
    // Loads each dropped file in turn, each after its own save prompt, then releases the drop.
    void DropFiles(HDROP drop);
    // The File menu's recent file at `index` (0 = most recent) was chosen.
    void OpenRecentFile(std::size_t index);
    // Follows the file's read-only state: FileSave disabled while it is read-only.
    void PreserveErrors(bool withMessage);

    // Called before a save replaces an existing file, with the file still holding its previous version. An
    // exception it throws stops the save, with the save's error box.
    using BeforeSaveHook = std::function<void(const std::filesystem::path& existingFile)>;
    void SetBeforeSaveHook(BeforeSaveHook hook) { beforeSave_ = std::move(hook); }

    const RecentFiles& RecentFileList() const { return recentFiles_; }
    FindReplace* SearchDialogs() { return findReplace_.get(); }

    // The File menu's recent files: this command for the first, the next ones for the others. Below the actions'.
    static constexpr int kFirstRecentFileCommand = 900;

    void FileNewInstance();
    void FileExit();
    void EditUndo();
    void EditRedo();
    void EditSelectAll();
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void FindFind();
    void FindReplaceExecute();
    void FindNext();

private:
    void UpdateClipboardActions();

    bool WriteDocument(const std::filesystem::path& path);
    ui::FileDialogRequest BatchDialogRequest(std::string caption) const;
    void AddRecentFile(const std::filesystem::path& path);
    void LoadRecentFiles();
    // Kept at close, and at the end of the Windows session, through SaveSettings.
    void SaveRecentFiles();
    void RebuildRecentFilesMenu();

    host::FeatureHost& host_;
    std::filesystem::path programFolder_;
    uikit::ActionList* actions_ = nullptr;
    RecentFiles recentFiles_;
    bool recentFilesLoaded_ = false;  // from the first show: the list is only saved once it has been read
    BeforeSaveHook beforeSave_;
    // Made once the window exists.
    std::unique_ptr<FindReplace> findReplace_;
};

}  // namespace quillon::documents
