// The run commands' declarations and the plain test runs: the current and saved file, the parameters, the console,
// the Run box, and the minimising around a run.

#include "run/run_commands.h"

#include <algorithm>

#include "core/encoding/utf.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "host/process_launcher.h"
#include "host/startup_flags.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/run_settings.h"
#include "run/wrapper_place.h"
#include "settings/settings_store.h"
#include "uikit/action_rows.h"

namespace quillon::run {
namespace {

using platform::ToU16;
using platform::ToWide;

constexpr char kNotSavedError[] = "Votre fichier doit-être enregistré pour être testé par cette fonction.";
constexpr char kSavedVersionWarning[] =
    "Votre batch va être testé dans son répertoire tel qu'il était lors de son dernier enregistrement. Enregistrez "
    "votre batch pour visualiser les modifications ou, si vous souhaitez tester votre batch sans l'enregistrer, "
    "utiliser la fonction \"Test du fichier actuel\".";

std::string SaveDuringRunQuestion(const std::u16string& name) {
    return "Le fichier \"" + platform::Narrow(platform::ToWide(name)) +
           "\" est en cours d'exécution. La console lit la suite du batch dans ce fichier, à l'endroit où elle "
           "s'est arrêtée : si vous l'enregistrez maintenant, elle continuera dans le nouveau texte à partir de cette "
           "position et pourra exécuter des commandes coupées ou sauter des lignes. Enregistrer quand même ?";
}

// One entry in the list of files being run, for as long as its run waits.
class FileRunning {
public:
    // The path is taken by value, so the entry stays the same if the document gets another name
    // during the run.
    FileRunning(std::vector<std::filesystem::path>& files, std::filesystem::path file) : files_(files) {
        files_.push_back(std::move(file));
    }
    FileRunning(const FileRunning&) = delete;
    FileRunning& operator=(const FileRunning&) = delete;
    // Runs nest and end innermost first: the last entry is this one's.
    ~FileRunning() { files_.pop_back(); }

private:
    // The list belongs to the caller and must outlive this entry.
    std::vector<std::filesystem::path>& files_;
};

// The folder keeps its trailing backslash, as FolderPart returns it.
std::wstring FolderOf(const std::filesystem::path& path) {
    return ToWide(FolderPart(path.u16string()));
}

using Row = uikit::ActionRow<RunCommands>;
constexpr char kCategory[] = "Programme";
using ui::kCtrlFlag;
using ui::kShiftFlag;
using ui::MakeShortCut;

// clang-format off
const Row kRows[] = {
    {"SoftTestCurrent", "du fichier &courant", "", MakeShortCut(VK_F9), kCategory, &RunCommands::SoftTestCurrent},
    {"SoftTestSaved", "du fichier &enregistré", "", MakeShortCut(VK_F9, kShiftFlag), kCategory,
     &RunCommands::SoftTestSaved},
    {"SoftSetParams", "&Paramètres...", "", ui::kNoShortCut, kCategory, &RunCommands::SoftSetParams},
    {"SoftCon", "C&onsole MS DOS", "", MakeShortCut(VK_F6), kCategory, &RunCommands::SoftCon},
    {"softRunDialog", "&Exécuter...", "", ui::kNoShortCut, kCategory, &RunCommands::SoftRunDialog},
    {"SoftStepByStep", "&Pas à pas",
     "Exécute chaque ligne du fichier bat l'une après l'autre afin de trouver des erreurs.",
     MakeShortCut(VK_F7, kCtrlFlag), kCategory, &RunCommands::SoftStepByStepExecute},
    {"SoftLineToLine", "&Exécution ligne par ligne", "Exécute le fichier Batch ligne par ligne", MakeShortCut(VK_F7),
     kCategory, &RunCommands::SoftLineToLineExecute},
    {"SoftSetBkp", "Poser un &point d'arrêt", "", ui::kNoShortCut, kCategory, &RunCommands::SoftSetBkpExecute},
    {"SoftTestSel", "Tester la &sélection", "Teste la commande sélectionnée",
     MakeShortCut(VK_F9, kCtrlFlag | kShiftFlag), kCategory, &RunCommands::SoftTestSelExecute},
    {"SoftTestLine", "Tester une &ligne ou un bloc...", "Permet d'exécuter une ligne ou un groupe de lignes",
     MakeShortCut(VK_F8), kCategory, &RunCommands::SoftTestLineExecute},
    {"SoftVarsTools", "&Inspecteur de variables", "Liste les variables d'environnement déclarées sur votre système",
     MakeShortCut(VK_F10), kCategory, &RunCommands::SoftVarsToolsExecute},
};
// clang-format on

}  // namespace

// COMSPEC is read once, here; a later change to the environment does not reach SoftCon.
RunCommands::RunCommands(host::FeatureHost& host)
    : host_(host), comSpecPath_(platform::EnvironmentVariable(L"COMSPEC")), breakpoints_(host.Editor()) {}

void RunCommands::DeclareActions(uikit::ActionList& actions) {
    // The list is kept by pointer, so it must outlive its use here, and this method must run
    // before OnFirstShow, which dereferences it.
    actions_ = &actions;
    uikit::DeclareActions<RunCommands>(actions, *this, kRows);
    // Looked up at run time: a system without the shell's Run box leaves the command disabled.
    actions.SetEnabled("softRunDialog", platform::RunBoxAvailable());
}

bool RunCommands::CreateWindows() {
    return wndVars_.Create(host_.Owner());
}

void RunCommands::OnFirstShow() {
    // The interpreter of the NT family has no step-by-step mode.
    if (platform::IsNtFamily())
        actions_->SetEnabled("SoftStepByStep", false);
    // The test runs use this copy in memory; SoftSetParams is what refreshes it later.
    batchParameters_ = host_.Settings().Read(kBatchParamsSetting);
}

void RunCommands::LoadSettings() {
    const settings::SettingsStore& store = host_.Settings();
    minimizeForRun_ = store.Read(kMinimizeSetting);
    // A setting that was never stored leaves the field at its present value.
    if (const auto noEcho = store.TryRead(kNoEchoSetting))
        linesTest_.noEcho = *noEcho;
    if (const auto parameters = store.TryRead(kRunLineParamSetting))
        linesTest_.parameters = *parameters;
}

// Stores only the echo choice and the parameters of the lines test; its block mode and end line
// last no longer than this object. The batch parameters are not written here, since SoftSetParams
// stores them as soon as they are applied.
void RunCommands::SaveSettings() {
    settings::SettingsStore& store = host_.Settings();
    store.Write(kNoEchoSetting, linesTest_.noEcho);
    store.Write(kRunLineParamSetting, linesTest_.parameters);
}

bool RunCommands::MayWriteDocument(const std::filesystem::path& path) {
    // A list rather than a single path, as runs can nest. A file that is not being run is allowed
    // without a question, and for one that is, any answer but Yes refuses the write.
    if (std::find(filesRunning_.begin(), filesRunning_.end(), path) == filesRunning_.end())
        return true;
    return host_.Prompts().Message(ui::MessageKind::Confirmation, SaveDuringRunQuestion(path.u16string()),
                                   ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes;
}

void RunCommands::OnDocumentReplaced() {
    // Breakpoints belong to the document that goes away.
    breakpoints_.Clear();
}

WrapperPathChoice RunCommands::WrapperPathFor(std::u16string_view fallbackName) const {
    const host::CurrentFile& file = host_.File();
    // An untitled document is passed as an empty name, the case ChooseWrapperPath sends to the
    // temporary folder without a warning.
    return ChooseWrapperPathFor(file.IsUntitled() ? std::wstring_view() : file.Path().native(), fallbackName);
}

// Asked for at each run, so a changed setting counts from the next one.
AutoPause RunCommands::AutoPauseSetting() {
    return host_.Settings().ReadOrCreate(kAutoPauseSetting) ? AutoPause::On : AutoPause::Off;
}

// Returns once the program has ended. Callers depend on that: RunWithMinimize restores the window
// afterwards, SoftTestCurrent then deletes its wrapper, and SoftTestSaved takes its file off the
// running list.
void RunCommands::Run(const std::wstring& commandLine, const std::wstring& folder) {
    host::ProcessLauncher& launcher = host_.Launcher();
    // Set before each launch, so the launcher follows the mode in force at that moment.
    launcher.SetDebugMode(host::DebugMode());
    launcher.RunProgram(commandLine, folder, true);
}

void RunCommands::RunWithMinimize(const std::wstring& commandLine, const std::wstring& folder) {
    const HWND owner = host_.Owner();
    // A window never shown (the "/s" mode) stays hidden.
    if (minimizeForRun_ && ::IsWindowVisible(owner))
        ::ShowWindow(owner, SW_MINIMIZE);
    Run(commandLine, folder);
    // Only a window that is still minimised: one the user restored meanwhile keeps its state.
    if (minimizeForRun_ && ::IsIconic(owner))
        ::ShowWindow(owner, SW_RESTORE);
}

// Runs the text as it stands in the editor, with its breakpoints, from a wrapper file; the
// document is neither saved nor changed.
void RunCommands::SoftTestCurrent() {
    editor::BatchEditor& editor = host_.Editor();
    const std::string bytes = CurrentFileWrapperBytes(DocumentText(editor.Document()),
                                                      breakpoints_.DocumentBreakpoints(), AutoPauseSetting());
    // Must stay a named local: its destructor removes the file, and as a temporary it would be
    // gone before the interpreter opened it.
    const OwnedWrapper wrapper =
        WriteWrapper(WrapperPathFor(kCurrentFileFallbackName), kCurrentFileFallbackName, bytes);
    // The name and the folder both come from the file really created, which may be numbered or lie
    // elsewhere than first chosen: "C:\Scripts\~$a-2.bat" runs in "C:\Scripts\".
    RunWithMinimize(ToWide(QuotedCommandLine(ToU16(wrapper.Path()), encoding::Utf8ToUtf16(batchParameters_))),
                    ToWide(FolderPart(ToU16(wrapper.Path()))));
}

void RunCommands::SoftTestSaved() {
    const host::CurrentFile& file = host_.File();
    // A document with a name can still have lost its file since the last save, so the disk is
    // asked too.
    if (file.IsUntitled() || !platform::FileExists(file.Path())) {
        host_.Prompts().Message(ui::MessageKind::Error, kNotSavedError, ui::MessageButtons::Ok);
        return;
    }
    // This only informs: the box has no way to cancel, and the run goes on with the contents on
    // disk.
    if (host_.Editor().IsModified())
        host_.Prompts().Message(ui::MessageKind::Warning, kSavedVersionWarning, ui::MessageButtons::Ok);
    // The short form serves the command line only. The running list and the folder use the
    // document's own path, so that MayWriteDocument compares like with like.
    const std::wstring shortName = platform::ShortPath(file.Path()).wstring();
    // Entered before the run starts and removed when this method returns. This run needs it
    // because the interpreter reads the document's own file; SoftTestCurrent runs a copy and makes
    // no entry.
    const FileRunning running(filesRunning_, file.Path());
    RunWithMinimize(ToWide(QuotedCommandLine(ToU16(shortName), encoding::Utf8ToUtf16(batchParameters_))),
                    FolderOf(file.Path()));
}

void RunCommands::SoftSetParams() {
    // Read again: another instance may have stored other parameters meanwhile.
    const std::string current = host_.Settings().Read(kBatchParamsSetting);
    // No value means nothing was applied, and the stored setting is then left untouched.
    const std::optional<std::string> applied = AskBatchParameters(host_.Owner(), current);
    if (applied)
        host_.Settings().Write(kBatchParamsSetting, *applied);
    // Even when nothing was applied, the value just read replaces the one in memory, so the next
    // run uses what is stored now. With "a" in memory and "b" in the store, leaving the dialog
    // without applying gives "b".
    batchParameters_ = applied.value_or(current);
}

void RunCommands::SoftCon() {
    // Not waited for. A saved document's console opens in its folder, where its batch is meant to be run.
    const host::CurrentFile& file = host_.File();
    // The folder is empty for an untitled document, and the call below passes an empty one as well
    // when a saved document's folder no longer exists, so the console does not depend on that
    // folder.
    const std::wstring folder = file.IsUntitled() ? std::wstring() : FolderOf(file.Path());
    try {
        platform::Process::Start(ToWide(ConsoleCommandLine(ToU16(comSpecPath_))),
                                 platform::FolderExists(folder) ? folder : std::wstring(),
                                 static_cast<WORD>(SW_SHOWNORMAL));
    } catch (const platform::SystemError&) {
        // A missing interpreter starts nothing, silently, as any run that cannot start.
    }
}

void RunCommands::SoftRunDialog() {
    // The icon is the program's own resource 1. LoadIconW returns a shared icon, which must not be
    // destroyed, so the handle is not kept.
    platform::ShowRunBox(host_.Owner(), ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)));
}

}  // namespace quillon::run
