// The file operations of the one document: New, Open, Save, Save As, the save prompt and the read-only rule.

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/ui/prompts.h"
#include "documents/core/document_limits.h"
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

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    if (const auto stamp = platform::StampOf(path))
        return FileStamp{stamp->lastWrite, stamp->size};
    return std::nullopt;
}

std::string TooLargeMessage(const std::filesystem::path& path) {
    return "Le fichier " + Quoted(path.u16string()) +
           " est trop volumineux pour être ouvert. Le document en cours n'a pas été modifié.";
}

enum class ReadOutcome { Read, Unreadable, TooLarge };

// The whole file, or why not: a file too large for the editor is refused before it is read.
ReadOutcome ReadDocumentFile(const std::filesystem::path& path, std::string& bytes) {
    const auto stamp = platform::StampOf(path);
    if (stamp && stamp->size > kLargestDocumentBytes)
        return ReadOutcome::TooLarge;
    try {
        bytes = platform::ReadFileBytes(path);
    } catch (const std::bad_alloc&) {
        return ReadOutcome::TooLarge;
    } catch (const std::length_error&) {
        return ReadOutcome::TooLarge;
    } catch (const std::exception&) {
        return ReadOutcome::Unreadable;
    }
    return ReadOutcome::Read;
}

}  // namespace

ui::FileDialogRequest DocumentCommands::BatchDialogRequest(std::string caption) const {
    return KindDialogRequest(host::DialogFileKind::Batch, std::move(caption));
}

ui::FileDialogRequest DocumentCommands::KindDialogRequest(host::DialogFileKind kind, std::string caption) const {
    const host::DialogFilters filters = host::DialogFiltersFor(kind);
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
    const auto stamp = StampOf(path);
    std::string bytes;
    const ReadOutcome outcome = ReadDocumentFile(path, bytes);
    if (outcome != ReadOutcome::Read) {
        host_.Prompts().Message(ui::MessageKind::Error,
                                outcome == ReadOutcome::TooLarge
                                    ? TooLargeMessage(path)
                                    : "Impossible de lire le fichier " + Quoted(path.u16string()) +
                                          ". Le document en cours n'a pas été modifié.",
                                ui::MessageButtons::Ok);
        return false;
    }
    // The read-only state goes on from one file to the next: the warning comes when it turns on, not at every
    // read-only file opened in a row.
    try {
        host_.ReplaceDocument(bytes, host::CurrentFile(std::filesystem::absolute(path), host_.File().ReadOnly()));
    } catch (const std::bad_alloc&) {
        // The editor loads the new text whole before it lets the old one go: the document is as it was.
        host_.Prompts().Message(ui::MessageKind::Error, TooLargeMessage(path), ui::MessageButtons::Ok);
        return false;
    }
    knownStamp_ = stamp;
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
    const auto stamp = StampOf(path);
    std::string bytes;
    ReadOutcome outcome = ReadDocumentFile(path, bytes);
    if (outcome == ReadOutcome::Read) {
        try {
            host_.ReplaceDocument(bytes, host::CurrentFile(path));
        } catch (const std::bad_alloc&) {
            outcome = ReadOutcome::TooLarge;
        }
    }
    if (outcome != ReadOutcome::Read) {
        // The document stays untitled so that no Save can empty the file.
        host_.Prompts().Message(ui::MessageKind::Error,
                                outcome == ReadOutcome::TooLarge
                                    ? TooLargeMessage(path)
                                    : "Impossible de lire le fichier " + Quoted(path.u16string()) + ".",
                                ui::MessageButtons::Ok);
        return;
    }
    knownStamp_ = stamp;
    platform::AddToRecentDocuments(path);
}

bool DocumentCommands::WriteDocument(const std::filesystem::path& path) {
    if (!host_.MayWriteDocument(path))
        return false;
    const std::string bytes = host_.Editor().Document().SaveBytes();
    try {
        if (platform::FileExists(path)) {
            if (beforeSave_)
                beforeSave_(path);
            // A copy, not a move: until the new content takes its place the file keeps the old one.
            PreserveOldVersion(path);
        }
        // A new file too: it appears whole and flushed, or not at all.
        platform::ReplaceFileBytes(path, bytes);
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
    if (!MayOverwrite(file.Path()) || !WriteDocument(file.Path()))
        return;
    // The title follows the modified state.
    host_.Editor().SetModified(false);
    Saved(file.Path());
}

bool DocumentCommands::MayOverwrite(const std::filesystem::path& path) {
    if (!ChangedSinceSeen(knownStamp_, StampOf(path)))
        return true;
    return host_.Prompts().Message(ui::MessageKind::Confirmation,
                                   "Le fichier " + Quoted(path.u16string()) +
                                       " a été modifié en dehors de Quillon depuis son ouverture ou son dernier "
                                       "enregistrement. Voulez-vous le remplacer par le texte en cours ?",
                                   ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

void DocumentCommands::Saved(const std::filesystem::path& path) {
    knownStamp_ = StampOf(path);
    DiscardRecoveryCopy();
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
    Saved(host_.File().Path());
    platform::AddToRecentDocuments(host_.File().Path());
    AddRecentFile(host_.File().Path());
}

}  // namespace quillon::documents
