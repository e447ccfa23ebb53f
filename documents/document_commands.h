#pragma once
// The documents' commands: New, Open, Save, Save As and the save prompt with the read-only rule; the recent files
// of the File menu with their "recents.ini"; dropped files; a new instance and Exit; the Edit menu over the editor;
// and Find, Replace and Find Next; the previous version kept beside the file, backup copies and the HTML and RTF
// exports. A file is read whole before the document is replaced, and an existing file is replaced in one step, so
// that neither a failed read nor a failed write loses text.

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "documents/core/disk_change.h"
#include "documents/core/recent_files.h"
#include "documents/core/recovery_copy.h"
#include "documents/find_replace.h"
#include "documents/recovery_store.h"
#include "host/core/dialog_filters.h"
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
    // The recent-files list lives in `programFolder` ("recents.ini"), the recovery copies in `recoveryFolder`
    // (none kept when it is empty).
    DocumentCommands(host::FeatureHost& host,
                     std::filesystem::path programFolder,
                     std::filesystem::path recoveryFolder = DefaultRecoveryFolder());
    ~DocumentCommands() override;

    void DeclareActions(uikit::ActionList& actions) override;
    bool CreateWindows() override;
    void OnFirstShow() override;
    void SaveSettings() override;
    void OnEditorStatusChange(unsigned changes) override;
    void OnEditorTextChange() override;
    void OnDocumentReplaced() override;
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

    // The recovery copy of a modified document: written now (the Windows session is ending), or given up because
    // the user let the text go. A clean end of the program removes it too.
    void WriteRecoveryCopy();
    void DiscardRecoveryCopy();
    // Offers back the newest copy that an instance which did not end normally left, with the French question.
    void OfferRecoveredDocument();
    static constexpr UINT_PTR kRecoveryTimer = 0x5143;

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

    // The hidden previous version beside the document and the backup copies.
    void FileLoadOldVersion();
    void FileExportOld();
    void FileExportBak();
    void FileImportBak();
    // The document in other forms; none of them changes the document's name or its modified state.
    void FileExportHtml();
    void FileExportRtf();

private:
    void UpdateClipboardActions();

    bool WriteDocument(const std::filesystem::path& path);
    // With "preserveOldVer" on, the file's saved state is copied to its previous-version name before it is
    // replaced; a copy that fails is told and the save goes on.
    void PreserveOldVersion(const std::filesystem::path& path);
    // Writes `bytes` to a file the user chose (an export or a backup); false, after telling the user, when it failed.
    bool WriteChosenFile(const std::filesystem::path& path, std::string_view bytes);
    ui::FileDialogRequest KindDialogRequest(host::DialogFileKind kind, std::string caption) const;
    void UpdateVersionActions();
    // The text is on disk under `path`: the file's stamp is kept and the recovery copy goes.
    void Saved(const std::filesystem::path& path);
    // True when the file has not changed since it was loaded or saved, or the user agrees to replace it anyway.
    bool MayOverwrite(const std::filesystem::path& path);
    void RememberStampOf(const std::filesystem::path& path);
    void OnRecoveryTimer();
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
    std::optional<FileStamp> knownStamp_;  // of the file as this window last loaded or saved it
    RecoverySchedule recoverySchedule_;
    RecoveryStore recovery_;
    // Made once the window exists.
    std::unique_ptr<FindReplace> findReplace_;
};

}  // namespace quillon::documents
