// The file operations of the one document: New, Open, Save, Save As, the save prompt and the read-only rule.

#include <exception>
#include <string>

#include "core/ui/prompts.h"
#include "documents/core/read_only.h"
#include "documents/document_commands.h"
#include "editor/batch_editor.h"
#include "host/core/dialog_filters.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/wide.h"
#include "uikit/action_list.h"

namespace quillon::documents {
namespace {

std::string Quoted(const std::u16string& name) {
    return "\"" + platform::Narrow(platform::ToWide(name)) + "\"";
}

bool IsReadOnlyFile(const std::filesystem::path& path) {
    return CheckReadOnly(platform::GetAttributes(path));
}

}  // namespace

ui::FileDialogRequest DocumentCommands::BatchDialogRequest(std::string caption) const {
    const host::DialogFilters filters = host::DialogFiltersFor(host::DialogFileKind::Batch);
    ui::FileDialogRequest request;
    request.caption = std::move(caption);
    request.filter = filters.filter;
    request.defaultExtension = std::string(filters.defaultExtension);
    return request;
}

void DocumentCommands::PreserveErrors(bool withMessage) {
    const host::CurrentFile& file = host_.File();
    if (!file.IsUntitled() && IsReadOnlyFile(file.Path())) {
        if (!file.ReadOnly() && withMessage)
            host_.Prompts().Message(ui::MessageKind::Warning,
                                    "Le fichier est en lecture seule. Il ne pourra être modifié.",
                                    ui::MessageButtons::Ok);
        actions_->SetEnabled("FileSave", false);
        if (!file.ReadOnly())
            host_.SetFile(file.WithReadOnly(true));
    } else {
        actions_->SetEnabled("FileSave", true);
        if (file.ReadOnly())
            host_.SetFile(file.WithReadOnly(false));
    }
}

bool DocumentCommands::SaveIfModified() {
    editor::BatchEditor& editor = host_.Editor();
    if (!editor.IsModified())
        return true;
    const ui::MessageAnswer answer = host_.Prompts().Message(
        ui::MessageKind::Confirmation,
        "Enregistrer les modifications apportées à " + Quoted(host_.File().DisplayName()) + " ?",
        ui::MessageButtons::YesNoCancel);
    if (answer == ui::MessageAnswer::Cancel)
        return false;
    if (answer == ui::MessageAnswer::No)
        return true;
    // Through the action, which does nothing while Save is disabled for a read-only file.
    actions_->Execute(actions_->CommandIdOf("FileSave"));
    // The caller goes on only when the text is safe: a cancelled Save As, a read-only or failed save stop it.
    return !editor.IsModified();
}

void DocumentCommands::FileNew() {
    if (!SaveIfModified())
        return;
    host_.ReplaceDocument({}, host::CurrentFile());
}

void DocumentCommands::FileOpen() {
    if (!SaveIfModified())
        return;
    const auto chosen = host_.Prompts().OpenFile(BatchDialogRequest("Ouvrir un fichier"));
    if (!chosen)
        return;
    if (LoadDocument(*chosen))
        AddRecentFile(host_.File().Path());
}

bool DocumentCommands::LoadDocument(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        host_.Prompts().Message(
            ui::MessageKind::Error,
            "Impossible de lire le fichier " + Quoted(path.u16string()) + ". Le document en cours n'a pas été modifié.",
            ui::MessageButtons::Ok);
        return false;
    }
    // The read-only state goes on from one file to the next: the warning comes when it turns on, not at every
    // read-only file opened in a row.
    host_.ReplaceDocument(bytes, host::CurrentFile(std::filesystem::absolute(path), host_.File().ReadOnly()));
    PreserveErrors(true);
    platform::AddToRecentDocuments(host_.File().Path());
    return true;
}

void DocumentCommands::OpenStartupFile(const std::wstring& fileName) {
    if (fileName.empty())
        return;
    if (!platform::FileExists(fileName)) {
        // The editor stays empty and the title untitled; Save will ask where to save, as the file does not exist.
        host_.SetFile(host::CurrentFile(fileName));
        return;
    }
    const std::filesystem::path path = std::filesystem::absolute(fileName);
    std::string bytes;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        // The document stays untitled so that no Save can empty the unreadable file.
        host_.Prompts().Message(ui::MessageKind::Error,
                                "Impossible de lire le fichier " + Quoted(path.u16string()) + ".",
                                ui::MessageButtons::Ok);
        return;
    }
    host_.ReplaceDocument(bytes, host::CurrentFile(path));
    platform::AddToRecentDocuments(path);
}

bool DocumentCommands::WriteDocument(const std::filesystem::path& path) {
    const std::string bytes = host_.Editor().Document().SaveBytes();
    try {
        if (platform::FileExists(path)) {
            if (beforeSave_)
                beforeSave_(path);
            platform::ReplaceFileBytes(path, bytes);
        } else {
            platform::WriteFileBytes(path, bytes);
        }
    } catch (const std::exception&) {
        host_.Prompts().Message(ui::MessageKind::Error,
                                "Impossible d'enregistrer le fichier " + Quoted(path.u16string()) +
                                    ". Vérifiez que le dossier existe et que vous pouvez y écrire.",
                                ui::MessageButtons::Ok);
        return false;
    }
    return true;
}

void DocumentCommands::FileSave() {
    const host::CurrentFile& file = host_.File();
    if (!file.IsUntitled() && IsReadOnlyFile(file.Path())) {
        PreserveErrors(false);
        host_.Prompts().Message(ui::MessageKind::Error,
                                "Impossible d'enregistrer les modifications dans " + Quoted(file.DisplayName()) +
                                    " car le fichier est en lecture seule.",
                                ui::MessageButtons::Ok);
        return;
    }
    // The untitled document is never a file, even if one of its name lies in the current folder.
    if (file.IsUntitled() || !platform::FileExists(file.Path())) {
        FileSaveAs();
        return;
    }
    if (!WriteDocument(file.Path()))
        return;
    // The title follows the modified state.
    host_.Editor().SetModified(false);
}

void DocumentCommands::FileSaveAs() {
    ui::FileDialogRequest request = BatchDialogRequest("Enregistrer un fichier");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = host_.Prompts().SaveFile(request);
    if (!chosen)
        return;
    if (!WriteDocument(*chosen))
        return;
    host_.Editor().SetModified(false);
    host_.SetFile(host::CurrentFile(std::filesystem::absolute(*chosen), host_.File().ReadOnly()));
    platform::AddToRecentDocuments(host_.File().Path());
    AddRecentFile(host_.File().Path());
}

}  // namespace quillon::documents
