// The safety nets around the document: its previous version, kept hidden beside it under its ".~" name, and
// backup copies anywhere the user likes.

#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <string>

#include "core/ui/prompts.h"
#include "documents/core/document_limits.h"
#include "documents/core/document_settings.h"
#include "documents/core/preserved_version.h"
#include "documents/document_commands.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/wide.h"
#include "settings/settings_store.h"
#include "uikit/action_list.h"

namespace quillon::documents {
namespace {

// Works out the name only and never looks at the disk. Saving, loading, exporting and enabling the
// actions all come through here, so they agree on one preserved file for a given path.
std::filesystem::path PreservedVersionOf(const std::filesystem::path& path) {
    return std::filesystem::path(PreservedVersionPath(path.u16string()));
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + platform::Narrow(path.wstring()) + "\"";
}

// Makes way for a new previous version: the old one goes, whatever its attributes.
bool RemovePreviousVersion(const std::filesystem::path& preserved) {
    const DWORD attributes = platform::GetAttributes(preserved);
    // No attributes means there is nothing to clear away, which counts as success: the first save
    // of a file has no previous version yet.
    if (attributes == platform::kInvalidAttributes)
        return true;
    // DeleteFileW refuses a read-only file, so that attribute has to go first. A merely hidden
    // file can be deleted as it is.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(preserved.c_str(), FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFileW(preserved.c_str()) != FALSE;
}

// Stops at the first step that fails and returns false. The removal must come first because
// CopyFileW is told to fail when the target exists. CopyFileW also carries the source's attributes
// over; setting FILE_ATTRIBUTE_HIDDEN replaces that whole set, so a read-only source does not
// leave a read-only copy.
bool CopyToPreviousVersion(const std::filesystem::path& path, const std::filesystem::path& preserved) {
    return RemovePreviousVersion(preserved) && ::CopyFileW(path.c_str(), preserved.c_str(), TRUE) != FALSE &&
           ::SetFileAttributesW(preserved.c_str(), FILE_ATTRIBUTE_HIDDEN) != FALSE;
}

// The whole file, or nothing after telling the user why.
std::optional<std::string> ReadWholeFile(ui::Prompts& prompts, const std::filesystem::path& path) {
    try {
        // The size is checked before reading, so an oversized file is never pulled into memory. A
        // file of exactly kLargestDocumentBytes still passes. Without a stamp the read is tried
        // anyway, and an exception from it ends in the message below.
        const auto stamp = platform::StampOf(path);
        if (!stamp || stamp->size <= kLargestDocumentBytes)
            return platform::ReadFileBytes(path);
    } catch (const std::exception&) {
        prompts.Message(ui::MessageKind::Error,
                        "Impossible de lire le fichier " + Quoted(path) + ". Le document en cours n'a pas été modifié.",
                        ui::MessageButtons::Ok);
        return std::nullopt;
    }
    // Reached only when the size is known and above the limit: the other paths have returned by
    // now.
    prompts.Message(ui::MessageKind::Error,
                    "Le fichier " + Quoted(path) +
                        " est trop volumineux pour être ouvert. Le document en cours n'a pas été modifié.",
                    ui::MessageButtons::Ok);
    return std::nullopt;
}

}  // namespace

// Copies what is on the disk, so it has to run before the save replaces those bytes. It returns
// nothing to the caller: a failed copy brings a warning, and the save goes ahead.
void DocumentCommands::PreserveOldVersion(const std::filesystem::path& path) {
    if (!host_.Settings().ReadOrCreate(kPreserveOldVersionSetting))
        return;
    const std::filesystem::path preserved = PreservedVersionOf(path);
    if (CopyToPreviousVersion(path, preserved))
        return;
    host_.Prompts().Message(ui::MessageKind::Warning,
                            "Impossible de conserver la version précédente du fichier " + Quoted(path) + " sous " +
                                Quoted(preserved) + ". Le fichier va tout de même être enregistré.",
                            ui::MessageButtons::Ok);
}

void DocumentCommands::UpdateVersionActions() {
    if (actions_ == nullptr)
        return;
    const host::CurrentFile& file = host_.File();
    // Loading needs a preserved file that exists now, so this state goes stale when that file
    // appears or disappears; exporting creates it and needs only a named document.
    actions_->SetEnabled("FileLoadOldVersion",
                         !file.IsUntitled() && platform::FileExists(PreservedVersionOf(file.Path())));
    actions_->SetEnabled("FileExportOld", !file.IsUntitled());
}

void DocumentCommands::FileLoadOldVersion() {
    const host::CurrentFile& file = host_.File();
    // Built before the untitled check, so that the message below has a file name to show for an
    // untitled document too.
    const std::filesystem::path preserved = PreservedVersionOf(std::filesystem::path(file.DisplayName()));
    if (file.IsUntitled() || !platform::FileExists(preserved)) {
        host_.Prompts().Message(ui::MessageKind::Information, platform::Narrow(preserved.wstring()) + " non trouvé !",
                                ui::MessageButtons::Ok);
        return;
    }
    // ReadWholeFile has already told the user about a failure, so an empty result just ends the
    // command with the editor untouched.
    const auto bytes = ReadWholeFile(host_.Prompts(), preserved);
    if (!bytes)
        return;
    // The previous text under the current name, unmodified: it becomes the file's content only when saved.
    host_.Editor().LoadText(*bytes);
}

// Makes the previous version on request, without consulting the setting that PreserveOldVersion
// obeys.
void DocumentCommands::FileExportOld() {
    const host::CurrentFile& file = host_.File();
    if (file.IsUntitled())
        return;
    const std::filesystem::path preserved = PreservedVersionOf(file.Path());
    RemovePreviousVersion(preserved);
    // The file as it is on the disk, not the editor's text; the shell tells of its own failures.
    std::wstring from = file.Path().wstring();
    // SHFileOperationW takes a list of names closed by an empty one, so each string needs two
    // terminators: this one and the one c_str() supplies. With a single one the shell would read
    // on past the end.
    from.push_back(L'\0');
    std::wstring to = preserved.wstring();
    to.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = host_.Owner();
    operation.wFunc = FO_COPY;
    operation.pFrom = from.c_str();
    operation.pTo = to.c_str();
    operation.fFlags = FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
    // A zero result does not rule out that the user cancelled, so the abort flag is checked too.
    // The copy is hidden only after it went through.
    if (::SHFileOperationW(&operation) == 0 && !operation.fAnyOperationsAborted)
        ::SetFileAttributesW(preserved.c_str(), FILE_ATTRIBUTE_HIDDEN);
}

void DocumentCommands::FileExportBak() {
    ui::FileDialogRequest request = KindDialogRequest(host::DialogFileKind::Backup, "Enregistrer un fichier");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    const auto chosen = host_.Prompts().SaveFile(request);
    // Writes the editor's current text, unsaved changes included. The current file's name and
    // modified state are not touched, and WriteChosenFile reports a failure itself.
    if (chosen)
        WriteChosenFile(*chosen, host_.Editor().Document().SaveBytes());
}

void DocumentCommands::FileImportBak() {
    // Comes before the dialog: when this returns false, nothing is asked and nothing is replaced.
    if (!host_.SaveIfModified())
        return;
    ui::FileDialogRequest request = KindDialogRequest(host::DialogFileKind::Backup, "Ouvrir un fichier");
    request.fileMustExist = true;
    const auto chosen = host_.Prompts().OpenFile(request);
    if (!chosen)
        return;
    const auto bytes = ReadWholeFile(host_.Prompts(), *chosen);
    if (!bytes)
        return;
    // The backup's text in the current document, as one edit that can be undone; the name and the modified state
    // stay, so that a later Save writes it over the current file.
    editor::BatchEditor& editor = host_.Editor();
    // Read before the replacement and put back after it, so the edit itself does not decide the
    // flag.
    const bool modified = editor.IsModified();
    editor.Document().ReplaceWholeText(*bytes, editor.Selection());
    editor.SetModified(modified);
}

// Turns an exception from the write into a message and a false result, so callers need no handler
// of their own.
bool DocumentCommands::WriteChosenFile(const std::filesystem::path& path, std::string_view bytes) {
    try {
        platform::ReplaceFileBytes(path, bytes);
    } catch (const std::exception&) {
        host_.Prompts().Message(ui::MessageKind::Error,
                                "Impossible d'enregistrer le fichier " + Quoted(path) +
                                    ". Vérifiez que le dossier existe et que vous pouvez y écrire.",
                                ui::MessageButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace quillon::documents
