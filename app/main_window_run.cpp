// The main window's run commands: the tests of the current and saved file, the parameters, the console and the
// system's Run box, and the minimising around a run.

#include <functional>

#include "app/core/title.h"
#include "app/main_window.h"
#include "app/startup_flags.h"
#include "app/toolbar_images.h"
#include "platform/dynamic_library.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/wrapper_path.h"
#include "run/wrapper_place.h"

namespace quillon::app {
namespace {

using platform::ToU16;
using platform::ToWide;

constexpr char kNotSavedError[] = "Votre fichier doit-être enregistré pour être testé par cette fonction.";
constexpr char kSavedVersionWarning[] =
    "Votre batch va être testé dans son répertoire tel qu'il était lors de son dernier enregistrement. Enregistrez "
    "votre batch pour visualiser les modifications ou, si vous souhaitez tester votre batch sans l'enregistrer, "
    "utiliser la fonction \"Test du fichier actuel\".";

// The shell's Run box, exported by ordinal only.
constexpr WORD kRunFileDlgOrdinal = 61;
using RunFileDlgFunction =
    void WINAPI(HWND owner, HICON icon, LPCWSTR folder, LPCWSTR title, LPCWSTR prompt, UINT flags);

std::wstring FolderOf(const std::wstring& path) {
    return ToWide(run::FolderPart(ToU16(path)));
}

}  // namespace

void TMain::DeclareRunActions() {
    const std::string category = "Programme";
    using ui::MakeShortCut;
    actions_.Add(ui::MakeAction("SoftTestCurrent", "du fichier &courant", "", MakeShortCut(VK_F9), category,
                                kImageSoftTestCurrent, [this] { SoftTestCurrent(); }));
    actions_.Add(ui::MakeAction("SoftTestSaved", "du fichier &enregistré", "", MakeShortCut(VK_F9, ui::kShiftFlag),
                                category, kImageSoftTestSaved, [this] { SoftTestSaved(); }));
    actions_.Add(ui::MakeAction("SoftSetParams", "&Paramètres...", "", ui::kNoShortCut, category, kImageSoftSetParams,
                                [this] { SoftSetParams(); }));
    actions_.Add(ui::MakeAction("SoftCon", "C&onsole MS DOS", "", MakeShortCut(VK_F6), category, kImageSoftCon,
                                [this] { SoftCon(); }));
    actions_.Add(ui::MakeAction("softRunDialog", "&Exécuter...", "", ui::kNoShortCut, category, -1,
                                [this] { SoftRunDialog(); }));
    // Looked up at run time: a system without the shell's Run box leaves the command disabled.
    actions_.SetEnabled("softRunDialog", RunDialogAvailable());

    launcher_.SetMessageFilter([this](MSG& message) { return PreTranslateMessage(message); });
}

void TMain::SoftTestCurrent() {
    const std::string bytes =
        run::CurrentFileWrapperBytes(run::DocumentText(editor_.Document()), DocumentBreakpoints(), AutoPauseSetting());
    const std::wstring wrapper =
        WriteWrapper(run::ChooseWrapperPathFor(currentFileName_, run::kCurrentFileFallbackName),
                     run::kCurrentFileFallbackName, bytes, true);
    RunWithMinimize(ToWide(run::QuotedCommandLine(ToU16(wrapper), encoding::Utf8ToUtf16(batchParameters_))),
                    ToWide(run::FolderPart(ToU16(wrapper))));
}

void TMain::SoftTestSaved() {
    if (currentFileName_ == ToWide(kUntitledName) || !platform::FileExists(currentFileName_)) {
        prompts_.Message(ui::MessageKind::Error, kNotSavedError, ui::MessageButtons::Ok);
        return;
    }
    if (editor_.IsModified())
        prompts_.Message(ui::MessageKind::Warning, kSavedVersionWarning, ui::MessageButtons::Ok);
    const std::wstring shortName = platform::ShortPath(currentFileName_).wstring();
    RunWithMinimize(ToWide(run::QuotedCommandLine(ToU16(shortName), encoding::Utf8ToUtf16(batchParameters_))),
                    FolderOf(currentFileName_));
}

void TMain::SoftSetParams() {
    wndBatchParams_.ShowModal(Handle());
    batchParameters_ = wndBatchParams_.Parameters();
}

void TMain::SoftCon() {
    // Not waited for. A saved document's console opens in its folder, where its batch is meant to be run.
    const std::wstring folder = currentFileName_ == ToWide(kUntitledName) ? std::wstring() : FolderOf(currentFileName_);
    try {
        platform::Process::Start(comSpecPath_, platform::FolderExists(folder) ? folder : std::wstring(),
                                 static_cast<WORD>(SW_SHOWNORMAL));
    } catch (const platform::SystemError&) {
        // A missing interpreter starts nothing, silently, as any run that cannot start.
    }
}

bool TMain::RunDialogAvailable() {
    const platform::DynamicLibrary shell(L"shell32.dll");
    return shell.Export<RunFileDlgFunction>(MAKEINTRESOURCEA(kRunFileDlgOrdinal)) != nullptr;
}

void TMain::SoftRunDialog() {
    const platform::DynamicLibrary shell(L"shell32.dll");
    const auto runFileDlg = shell.Export<RunFileDlgFunction>(MAKEINTRESOURCEA(kRunFileDlgOrdinal));
    if (runFileDlg == nullptr)
        return;
    HICON icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    runFileDlg(Handle(), icon, nullptr, nullptr, nullptr, 0);
}

void TMain::MinimizeForRun() {
    // A window never shown (the "/s" mode) stays hidden.
    if (settingsStore_.ReadFlag("Minimize") && ::IsWindowVisible(Handle()))
        ::ShowWindow(Handle(), SW_MINIMIZE);
}

void TMain::RestoreAfterRun() {
    // Only a window that is still minimised: one the user restored meanwhile keeps its state.
    if (settingsStore_.ReadFlag("Minimize") && ::IsIconic(Handle()))
        ::ShowWindow(Handle(), SW_RESTORE);
}

void TMain::RunWithMinimize(const std::wstring& commandLine, const std::wstring& folder) {
    launcher_.SetDebugMode(DebugMode());
    MinimizeForRun();
    launcher_.RunProgram(commandLine, folder, true);
    RestoreAfterRun();
    CloseIfAskedDuringRuns();
}

void TMain::CloseIfAskedDuringRuns() {
    // A close asked for during the runs takes effect once the last of them has ended.
    if (launcher_.ActiveRuns() == 0 && closeAfterRuns_) {
        closeAfterRuns_ = false;
        ::PostMessageW(Handle(), WM_CLOSE, 0, 0);
    }
}

}  // namespace quillon::app
