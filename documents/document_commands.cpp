// The documents' command table, the Edit and Find commands, the recent files and what comes from the shell.

#include "documents/document_commands.h"

#include <windows.h>

#include <commdlg.h>

#include <chrono>
#include <cwchar>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/ui/prompts.h"
#include "documents/core/document_settings.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::documents {
namespace {

using platform::ToU16;
using platform::ToWide;
using ui::kCtrlFlag;
using ui::kShiftFlag;
using ui::MakeShortCut;
using Row = uikit::ActionRow<DocumentCommands>;

// clang-format off
const Row kRows[] = {
    {"FileNew", "&Nouveau Batch vierge", "Créé un nouveau document vierge.", MakeShortCut('N', kCtrlFlag),
     "Fichier", &DocumentCommands::FileNew},
    {"FileOpen", "&Ouvrir...", "Ouvre un fichier précédement enregistré.", MakeShortCut('O', kCtrlFlag), "Fichier",
     &DocumentCommands::FileOpen},
    {"FileSave", "&Enregistrer", "Enregistre le fichier en cours d'édition.", MakeShortCut('S', kCtrlFlag),
     "Fichier", &DocumentCommands::FileSave},
    {"FileSaveAs", "Enregistrer &sous...", "Enregistre le fichier en cours avec un nouveau nom.", ui::kNoShortCut,
     "Fichier", &DocumentCommands::FileSaveAs},
    {"FileLoadOldVersion", "Version &précédente", "", ui::kNoShortCut, "Fichier",
     &DocumentCommands::FileLoadOldVersion},
    {"FileImportBak", "Copie de &sauvegrade...", "Récupère une copie de sauvegarde.", ui::kNoShortCut, "Fichier",
     &DocumentCommands::FileImportBak},
    {"FileExportHtml", "Fichier &HTML (Internet)...",
     "Enregistre le fichier en cours de manière a ce qu'il puisse être lu avec un navigateur Internet.",
     ui::kNoShortCut, "Fichier", &DocumentCommands::FileExportHtml},
    {"FileExportRtf", "Fichier &RTF (Texte mis en forme)...",
     "Exporte le fichier en cours d'édition de manière à ce qu'il puisse être lu avec un éditeur de texte.",
     ui::kNoShortCut, "Fichier", &DocumentCommands::FileExportRtf},
    {"FileExportOld", "Exporter comme ancienne version...",
     "Permet de revenir en arrière plus tard via \"Importer\" > \"Version précédente\"...", ui::kNoShortCut,
     "Fichier", &DocumentCommands::FileExportOld},
    {"FileExportBak", "Copie de &sauvegarde...",
     "Effectue une copie de sauvegarde de votre fichier afin de le récupérer en cas d'erreur.", ui::kNoShortCut,
     "Fichier", &DocumentCommands::FileExportBak},
    {"FileNewInstance", "Nouvelle in&stance...", "Ouvre une nouvelle fenêtre de Quillon.", ui::kNoShortCut,
     "Fichier", &DocumentCommands::FileNewInstance},
    {"FileExit", "&Quitter", "Ferme Quillon.", ui::kNoShortCut, "Fichier", &DocumentCommands::FileExit},
    {"EditUndo", "&Défaire", "Annule la dernière modification.", MakeShortCut('Z', kCtrlFlag), "Edition",
     &DocumentCommands::EditUndo},
    {"EditRedo", "&Refaire", "Rétablit la dernière modification annulée.", MakeShortCut('Z', kShiftFlag | kCtrlFlag),
     "Edition", &DocumentCommands::EditRedo},
    {"EditSelectAll", "Selectionner tout", "Sélectionne tout le texte.", MakeShortCut('A', kCtrlFlag), "Edition",
     &DocumentCommands::EditSelectAll},
    {"EditCut", "Cou&per", "Coupe la sélection et la place dans le presse-papiers.", MakeShortCut('X', kCtrlFlag),
     "Edition", &DocumentCommands::EditCut},
    {"EditCopy", "&Copier", "Copie la sélection dans le presse-papiers.", MakeShortCut('C', kCtrlFlag), "Edition",
     &DocumentCommands::EditCopy},
    {"EditPaste", "Co&ller", "Insère le contenu du presse-papiers.", MakeShortCut('V', kCtrlFlag), "Edition",
     &DocumentCommands::EditPaste},
    {"EditDelete", "S&upprimer", "Supprime la sélection.", MakeShortCut(ui::vk::kDelete), "Edition",
     &DocumentCommands::EditDelete},
    {"FindFind", "&Rechercher...", "Cherche une expression dans le fichier", MakeShortCut('F', kCtrlFlag),
     "Chercher", &DocumentCommands::FindFind},
    {"FindReplace", "R&emplacer...", "Cherche et remplace une occurence dans le fichier", ui::kNoShortCut,
     "Chercher", &DocumentCommands::FindReplaceExecute},
    {"FindNext", "&Occurence suivante", "Affiche l'occurence suivante dans le fichier", MakeShortCut(VK_F3),
     "Chercher", &DocumentCommands::FindNext},
};
// clang-format on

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

bool IsRecentFileCommand(UINT id) {
    return id >= static_cast<UINT>(DocumentCommands::kFirstRecentFileCommand) &&
           id < static_cast<UINT>(DocumentCommands::kFirstRecentFileCommand) + kRecentFilesCapacity;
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

DocumentCommands::DocumentCommands(host::FeatureHost& host,
                                   std::filesystem::path programFolder,
                                   std::filesystem::path recoveryFolder)
    : host_(host), programFolder_(std::move(programFolder)), recovery_(std::move(recoveryFolder)) {}

DocumentCommands::~DocumentCommands() = default;

void DocumentCommands::DeclareActions(uikit::ActionList& actions) {
    actions_ = &actions;
    uikit::DeclareActions<DocumentCommands>(actions, *this, kRows);
    // Nothing to undo in a new document.
    actions.SetEnabled("EditUndo", false);
    actions.SetEnabled("EditRedo", false);
}

bool DocumentCommands::CreateWindows() {
    findReplace_ = std::make_unique<FindReplace>(host_.Owner(), host_.Editor());
    UpdateClipboardActions();
    UpdateVersionActions();
    return true;
}

void DocumentCommands::OnFirstShow() {
    LoadRecentFiles();
    // The print options and the previous-version rule exist from the first show on.
    for (const settings::FlagSetting& setting : kFirstShowSettings)
        host_.Settings().ReadOrCreate(setting);
    OfferRecoveredDocument();
}

void DocumentCommands::SaveSettings() {
    SaveRecentFiles();
}

void DocumentCommands::OnEditorStatusChange(unsigned changes) {
    if (changes & editor::kSelectionChanged)
        UpdateClipboardActions();
}

void DocumentCommands::OnEditorTextChange() {
    actions_->SetEnabled("EditUndo", host_.Editor().CanUndo());
    actions_->SetEnabled("EditRedo", host_.Editor().CanRedo());
    // Follows the file's attributes, so that a file made writable elsewhere can be saved again.
    PreserveErrors(false);
    recoverySchedule_.TextChanged(RecoverySchedule::Clock::now());
    // Restarted by every edit: it fires once the text has been left alone for the whole delay.
    ::SetTimer(host_.Owner(), kRecoveryTimer,
               static_cast<UINT>(std::chrono::milliseconds(kRecoveryIdleDelay).count()) + 100, nullptr);
}

void DocumentCommands::OnDocumentReplaced() {
    // The copy belonged to the text that has just gone; the new file's stamp is taken by whoever loaded it.
    knownStamp_.reset();
    DiscardRecoveryCopy();
}

bool DocumentCommands::OnCommand(int id, int) {
    const int recentIndex = id - kFirstRecentFileCommand;
    if (recentIndex < 0 || static_cast<std::size_t>(recentIndex) >= kRecentFilesCapacity)
        return false;
    OpenRecentFile(static_cast<std::size_t>(recentIndex));
    return true;
}

bool DocumentCommands::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLIPBOARDUPDATE) {
        UpdateClipboardActions();
        return true;
    }
    if (message == WM_TIMER && wParam == kRecoveryTimer) {
        OnRecoveryTimer();
        return true;
    }
    return findReplace_ && findReplace_->HandleMessage(message, wParam, lParam);
}

void DocumentCommands::BeforeMenuShown() {
    UpdateClipboardActions();
    // "Version précédente" only when the file has one, "Exporter comme ancienne version..." only for a file.
    UpdateVersionActions();
}

void DocumentCommands::FileNewInstance() {
    // A second, independent process; it shows no splash window.
    platform::Process::Start(L"\"" + platform::ModulePath().wstring() + L"\" /nosplashscreen");
}

void DocumentCommands::FileExit() {
    ::SendMessageW(host_.Owner(), WM_CLOSE, 0, 0);
}

void DocumentCommands::EditUndo() {
    host_.Editor().Undo();
}

void DocumentCommands::EditRedo() {
    host_.Editor().Redo();
}

void DocumentCommands::EditSelectAll() {
    host_.Editor().SelectAll();
}

void DocumentCommands::EditCut() {
    host_.Editor().CutToClipboard();
}

void DocumentCommands::EditCopy() {
    host_.Editor().CopyToClipboard();
}

void DocumentCommands::EditPaste() {
    host_.Editor().PasteFromClipboard();
}

void DocumentCommands::EditDelete() {
    editor::BatchEditor& editor = host_.Editor();
    if (editor.HasSelection()) {
        editor.DeleteSelection();
        return;
    }
    // Without a selection the shortcut must keep doing what the Delete key does in the editor.
    ::SendMessageW(editor.Handle(), WM_KEYDOWN, VK_DELETE, 0);
}

void DocumentCommands::FindFind() {
    if (findReplace_)
        findReplace_->ShowFind();
}

void DocumentCommands::FindReplaceExecute() {
    if (findReplace_)
        findReplace_->ShowReplace();
}

void DocumentCommands::FindNext() {
    if (findReplace_)
        findReplace_->FindNext();
}

void DocumentCommands::UpdateClipboardActions() {
    if (actions_ == nullptr)
        return;
    const bool selection = host_.Editor().HasSelection();
    actions_->SetEnabled("EditCut", selection);
    actions_->SetEnabled("EditCopy", selection);
    actions_->SetEnabled("EditPaste", ::IsClipboardFormatAvailable(CF_TEXT) != FALSE);
}

void DocumentCommands::LoadRecentFiles() {
    const std::filesystem::path iniPath = programFolder_ / platform::ToWide(kRecentFilesIniName);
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

void DocumentCommands::SaveRecentFiles() {
    // A window that was never shown never read the file: writing its empty list would wipe the stored one.
    if (!recentFilesLoaded_)
        return;
    const std::filesystem::path iniPath = programFolder_ / platform::ToWide(kRecentFilesIniName);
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

void DocumentCommands::AddRecentFile(const std::filesystem::path& path) {
    recentFiles_.Add(path.u16string());
    RebuildRecentFilesMenu();
}

void DocumentCommands::RebuildRecentFilesMenu() {
    const HMENU fileMenu = ::GetSubMenu(::GetMenu(host_.Owner()), 0);
    if (fileMenu == nullptr || actions_ == nullptr)
        return;
    const UINT exitId = static_cast<UINT>(actions_->CommandIdOf("FileExit"));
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

void DocumentCommands::OpenRecentFile(std::size_t index) {
    if (index >= recentFiles_.Paths().size())
        return;
    const std::u16string path = recentFiles_.Paths()[index];
    // Chosen means used: the entry moves to the top whatever follows.
    AddRecentFile(ToWide(path));
    if (!platform::FileExists(ToWide(path))) {
        host_.Prompts().Message(ui::MessageKind::Error,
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

void DocumentCommands::DropFiles(HDROP drop) {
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
            AddRecentFile(host_.File().Path());
    }
}

}  // namespace quillon::documents
