// The file operations of the main window's one document: New, Open, Save, Save As, the save prompt and the
// read-only rule. A file is read whole before the editor is touched, and an existing file is replaced in one step,
// so that neither a failed read nor a failed write loses text.

#include <exception>
#include <string>

#include "app/core/dialog_filters.h"
#include "app/core/read_only.h"
#include "app/core/title.h"
#include "app/main_window.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/wide.h"

namespace quillon::app {
namespace {

std::wstring UntitledName() {
    return {kUntitledName.begin(), kUntitledName.end()};
}

std::string Quoted(const std::wstring& name) {
    return "\"" + platform::Narrow(name) + "\"";
}

}  // namespace

ui::FileDialogRequest TMain::BatchDialogRequest(std::string caption) const {
    const DialogFilters filters = DialogFiltersFor(DialogFileKind::Batch);
    ui::FileDialogRequest request;
    request.caption = std::move(caption);
    request.filter = filters.filter;
    request.defaultExtension = std::string(filters.defaultExtension);
    return request;
}

void TMain::ClearDocument() {
    editor_.Clear();
    ClearErrorLine();
    // The findings were about the text that goes away.
    HideErrorList();
    // Breakpoints belong to the document that goes away.
    ClearBreakpoints();
    actions_.SetEnabled("EditUndo", false);
    actions_.SetEnabled("EditRedo", false);
}

void TMain::SetCurrentFileName(std::wstring name) {
    currentFileName_ = std::move(name);
    UpdateTitle();
}

bool TMain::CheckReadOnly(const std::filesystem::path& path) {
    return app::CheckReadOnly(platform::GetAttributes(path));
}

void TMain::PreserveErrors(const std::filesystem::path& path, bool withMessage) {
    if (CheckReadOnly(path)) {
        if (!currentFileReadOnly_ && withMessage)
            prompts_.Message(ui::MessageKind::Warning, "Le fichier est en lecture seule. Il ne pourra être modifié.",
                             ui::MessageButtons::Ok);
        actions_.SetEnabled("FileSave", false);
        currentFileReadOnly_ = true;
    } else {
        actions_.SetEnabled("FileSave", true);
        currentFileReadOnly_ = false;
    }
}

bool TMain::SaveIfModified() {
    if (!editor_.IsModified())
        return true;
    const ui::MessageAnswer answer = prompts_.Message(
        ui::MessageKind::Confirmation, "Enregistrer les modifications apportées à " + Quoted(currentFileName_) + " ?",
        ui::MessageButtons::YesNoCancel);
    if (answer == ui::MessageAnswer::Cancel)
        return false;
    if (answer == ui::MessageAnswer::No)
        return true;
    // Through the action, which does nothing while Save is disabled for a read-only file.
    actions_.Execute(actions_.CommandIdOf("FileSave"));
    // The caller goes on only when the text is safe: a cancelled Save As, a read-only or failed save stop it.
    return !editor_.IsModified();
}

void TMain::FileNew() {
    if (!SaveIfModified())
        return;
    ClearDocument();
    SetCurrentFileName(UntitledName());
}

void TMain::FileOpen() {
    if (!SaveIfModified())
        return;
    const auto chosen = prompts_.OpenFile(BatchDialogRequest("Ouvrir un fichier"));
    if (!chosen)
        return;
    if (LoadDocument(*chosen))
        AddRecentFile(currentFileName_);
}

bool TMain::LoadDocument(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        prompts_.Message(
            ui::MessageKind::Error,
            "Impossible de lire le fichier " + Quoted(path.wstring()) + ". Le document en cours n'a pas été modifié.",
            ui::MessageButtons::Ok);
        return false;
    }
    ClearDocument();
    editor_.LoadText(bytes);
    SetCurrentFileName(std::filesystem::absolute(path).wstring());
    // After the load, whose text change has re-run the silent check on the previous name.
    PreserveErrors(path, true);
    platform::AddToRecentDocuments(currentFileName_);
    return true;
}

void TMain::OpenStartupFile(const std::wstring& fileName) {
    if (fileName.empty())
        return;
    if (!platform::FileExists(fileName)) {
        // The editor stays empty and the title untitled; Save will ask where to save, as the file does not exist.
        currentFileName_ = fileName;
        return;
    }
    const std::filesystem::path path = std::filesystem::absolute(fileName);
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        // The document stays untitled so that no Save can empty the unreadable file.
        prompts_.Message(ui::MessageKind::Error, "Impossible de lire le fichier " + Quoted(path.wstring()) + ".",
                         ui::MessageButtons::Ok);
        return;
    }
    ClearDocument();
    editor_.LoadText(bytes);
    SetCurrentFileName(path.wstring());
    platform::AddToRecentDocuments(path);
}

bool TMain::WriteDocument(const std::filesystem::path& path) {
    const std::string bytes = editor_.Document().SaveBytes();
    try {
        if (platform::FileExists(path)) {
            if (beforeSave_)
                beforeSave_(path);
            platform::ReplaceFileBytes(path, bytes);
        } else {
            platform::WriteFileBytes(path, bytes);
        }
    } catch (const std::exception&) {
        prompts_.Message(ui::MessageKind::Error,
                         "Impossible d'enregistrer le fichier " + Quoted(path.wstring()) +
                             ". Vérifiez que le dossier existe et que vous pouvez y écrire.",
                         ui::MessageButtons::Ok);
        return false;
    }
    return true;
}

void TMain::FileSave() {
    if (CheckReadOnly(currentFileName_)) {
        PreserveErrors(currentFileName_, false);
        prompts_.Message(ui::MessageKind::Error,
                         "Impossible d'enregistrer les modifications dans " + Quoted(currentFileName_) +
                             " car le fichier est en lecture seule.",
                         ui::MessageButtons::Ok);
        return;
    }
    // The untitled name is never a file, even if one of that name lies in the current folder.
    if (currentFileName_ == UntitledName() || !platform::FileExists(currentFileName_)) {
        FileSaveAs();
        return;
    }
    if (!WriteDocument(currentFileName_))
        return;
    editor_.SetModified(false);
    UpdateTitle();
}

void TMain::FileSaveAs() {
    ui::FileDialogRequest request = BatchDialogRequest("Enregistrer un fichier");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = prompts_.SaveFile(request);
    if (!chosen)
        return;
    if (!WriteDocument(*chosen))
        return;
    editor_.SetModified(false);
    SetCurrentFileName(std::filesystem::absolute(*chosen).wstring());
    platform::AddToRecentDocuments(currentFileName_);
    AddRecentFile(currentFileName_);
}

}  // namespace quillon::app
