// The main window's debugging commands: the interpreter's own step-by-step mode, the line-by-line run, the tests of
// the selection and of a range of lines, the variable inspector, and the breakpoints kept with the document.

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/title.h"
#include "app/main_window.h"
#include "app/startup_flags.h"
#include "app/toolbar_images.h"
#include "core/encoding/utf.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/line_by_line_wrapper.h"
#include "run/core/selection_wrapper.h"
#include "run/core/variables_listing.h"
#include "run/core/wrapper_path.h"
#include "run/set_breakpoint_dialog.h"
#include "run/wrapper_place.h"

namespace quillon::app {
namespace {

using platform::ToU16;
using platform::ToWide;

// Runs the editor's text under various debugging modes and keeps the breakpoints these modes use.
// A run command builds the bytes of a wrapper batch from the text in the editor, writes them to a
// file and starts it with a working folder; WriteWrapper handles the wrappers that may lie beside
// the document, the others go straight to the temporary folder. A breakpoint is split in two: the
// editor holds a mark and a numeric tag on the line, and breakpoints_ holds the choice under that
// tag. Both halves must change together, which PlaceBreakpoint and RemoveBreakpoint see to.
// DocumentBreakpoints joins them again when the line-by-line run starts.
constexpr char kTemporaryFolderWarning[] =
    "Impossible de sauvegarder votre fichier dans le même répertoire que le fichier enregistré. Le batch va être "
    "testé dans un répertoire temporaire.";
// Shown both when the run left no listing and when the wrapper could not be built at all.
constexpr char kListingMissingError[] =
    "Impossible de trouver le fichier temporaire contenant les variables. Quillon ne peut pas continuer.";

// The step-by-step notice, in the library's CP1252.
struct StepByStepNotice {
    std::string title = encoding::Utf8ToCp1252("Veuillez lire attentivement les informations ci-dessous :");
    std::string description = encoding::Utf8ToCp1252(
        "<b>Votre fichier va être testé ligne par ligne.</b> Chaque commande va être affichée, puis testée.<br>A "
        "chaque ligne Pressez O executer la ligne, ou N pour la passer.<br><br><b>- Le fichier va être testé dans "
        "un répertoire temporaire.</b> Si celui-ci contient des références relatives vers d'autres objets (du type "
        "..\\..\\images\\*.gif), ce mode va générer des erreurs car le batch ne sera pas lancé depuis son "
        "répertoire habituel.<br><br>- Pour tester un batch dans son répertoire habituel, enregistrez-le, puis "
        "utilisez la commande \"Test\">>\"...Du fichier enregistré\".");
    std::string action = encoding::Utf8ToCp1252("Cliquez sur \"Continuer\" pour poursuivre le test pas à pas.");
    std::string neverPrompt = encoding::Utf8ToCp1252("Ne plus afficher ce message");
    // Plain ASCII has the same bytes in UTF-8 and CP1252, so these two texts need no conversion.
    std::string continueText = "&Continuer";
    std::string cancelText = "&Annuler";

    // The record only points into the strings of this object: the notice must stay alive and
    // unchanged until the dialog has returned.
    KyrMsgInfoIn Record() const {
        KyrMsgInfoIn info{};
        info.Kind = kKyrInformation;
        info.TitleText = title.c_str();
        info.DescriptionText = description.c_str();
        info.ActionText = action.c_str();
        info.NeverPromptText = neverPrompt.c_str();
        info.ContinueText = continueText.c_str();
        info.CancelText = cancelText.c_str();
        return info;  // no details button, no custom icon or caption
    }
};

}  // namespace

// The two stepping modes share F7: alone it starts the line-by-line run, with Ctrl the
// interpreter's own step-by-step mode.
void TMain::DeclareDebugActions() {
    const std::string category = "Programme";
    using ui::MakeShortCut;
    actions_.Add(ui::MakeAction("SoftStepByStep", "&Pas à pas",
                                "Exécute chaque ligne du fichier bat l'une après l'autre afin de trouver des erreurs.",
                                MakeShortCut(VK_F7, ui::kCtrlFlag), category, -1, [this] { SoftStepByStepExecute(); }));
    actions_.Add(ui::MakeAction("SoftLineToLine", "&Exécution ligne par ligne",
                                "Exécute le fichier Batch ligne par ligne", MakeShortCut(VK_F7), category,
                                kImageSoftLineToLine, [this] { SoftLineToLineExecute(); }));
    actions_.Add(ui::MakeAction("SoftSetBkp", "Poser un &point d'arrêt", "", ui::kNoShortCut, category,
                                kImageBreakpoint, [this] { SoftSetBkpExecute(); }));
    actions_.Add(ui::MakeAction("SoftTestSel", "Tester la &sélection", "Teste la commande sélectionnée",
                                MakeShortCut(VK_F9, ui::kCtrlFlag | ui::kShiftFlag), category, -1,
                                [this] { SoftTestSelExecute(); }));
    actions_.Add(ui::MakeAction("SoftTestLine", "Tester une &ligne ou un bloc...",
                                "Permet d'exécuter une ligne ou un groupe de lignes", MakeShortCut(VK_F8), category, -1,
                                [this] { SoftTestLineExecute(); }));
    actions_.Add(ui::MakeAction("SoftVarsTools", "&Inspecteur de variables",
                                "Liste les variables d'environnement déclarées sur votre système", MakeShortCut(VK_F10),
                                category, -1, [this] { SoftVarsToolsExecute(); }));
}

// Returns the path really written, which differs from choice.path after a fallback, so callers
// must build their command line from the result. The choice is taken by value because the fallback
// changes it.
std::wstring TMain::WriteWrapper(run::WrapperPathChoice choice,
                                 std::u16string_view fallbackName,
                                 const std::string& bytes,
                                 bool pending) {
    if (choice.warnTemporaryFolder)
        prompts_.Message(ui::MessageKind::Warning, kTemporaryFolderWarning, ui::MessageButtons::Ok);
    // Only a wrapper meant for the folder of a named document has another place to go. In the
    // other cases a failed write is passed on to the caller, and the run does not start.
    const bool besideDocument = !choice.warnTemporaryFolder && !run::FolderPart(choice.path).empty() &&
                                currentFileName_ != ToWide(kUntitledName);
    // The launcher is told before the write, so it already knows the path if the write throws.
    if (pending)
        launcher_.SetPendingWrapperFile(ToWide(choice.path));
    try {
        platform::WriteFileBytes(ToWide(choice.path), bytes);
    } catch (const platform::SystemError&) {
        if (!besideDocument)
            throw;
        // The folder refused the wrapper although it did not look read-only: run from the temporary folder, as
        // for a read-only medium.
        prompts_.Message(ui::MessageKind::Warning, kTemporaryFolderWarning, ui::MessageButtons::Ok);
        // The file name changes along with the folder: the fallback name replaces the one chosen
        // for the document's folder.
        choice.path = run::PathInFolder(ToU16(run::GetWinTempDir()), fallbackName);
        // Replaces the refused path, which the launcher would otherwise still hold as pending.
        if (pending)
            launcher_.SetPendingWrapperFile(ToWide(choice.path));
        // A second failure is not caught here; it leaves the method and no run follows.
        platform::WriteFileBytes(ToWide(choice.path), bytes);
    }
    return ToWide(choice.path);
}

// Read while a wrapper is being built, so a changed setting counts from the next run.
run::AutoPause TMain::AutoPauseSetting() {
    return settingsStore_.ReadFlagOrCreate("AutoPause") ? run::AutoPause::On : run::AutoPause::Off;
}

// ---- Step by step

void TMain::SoftStepByStepExecute() {
    // The flag is negative: once it is set, the notice is skipped and the run starts directly.
    if (!settingsStore_.ReadFlag("DisPAPMsgShow")) {
        // Without the dialog function the notice cannot be shown, and the command ends without a
        // run.
        if (!kyrMessageDialog_)
            return;
        const StepByStepNotice notice;
        const KyrMsgInfoOut answer = kyrMessageDialog_(Handle(), notice.Record());
        // Ticking the box only counts when the user goes on: a cancelled notice changes nothing.
        if (answer.NeverPromptChecked == 1 && answer.ModalResult != 2)
            settingsStore_.WriteFlag("DisPAPMsgShow", true);
        // Only result 1 goes on. Any other, including 2 for a cancelled notice, ends here before a
        // file is written.
        if (answer.ModalResult != 1)
            return;
    }
    // Without an interpreter nothing starts, as for every run.
    if (comSpecPath_.empty())
        return;
    const std::u16string tempFolder = ToU16(run::GetWinTempDir());
    const std::u16string wrapper = run::PathInFolder(tempFolder, run::kStepByStepWrapperName);
    // The wrapper is made from the editor's text, so unsaved changes are tested and the document's
    // own file is not touched. StepByStepCommandLine receives the folder but not this path, so the
    // file has to lie there under the constant name.
    platform::WriteFileBytes(ToWide(wrapper), run::StepByStepWrapperBytes(run::DocumentText(editor_.Document())));
    RunWithMinimize(
        ToWide(run::StepByStepCommandLine(ToU16(comSpecPath_), tempFolder, encoding::Utf8ToUtf16(batchParameters_))),
        ToWide(tempFolder));
}

// ---- Line by line

void TMain::SoftLineToLineExecute() {
    // Lines and breakpoints are taken from the editor together, so the line index in each
    // breakpoint fits the list of lines passed with it.
    const std::string bytes = run::LineByLineWrapperBytes(run::DocumentText(editor_.Document()).lines,
                                                          DocumentBreakpoints(), AutoPauseSetting());
    // This wrapper is registered with the launcher as pending; the one of the selection test is
    // not.
    const std::wstring wrapper = WriteWrapper(run::ChooseWrapperPathFor(currentFileName_, run::kLineByLineFallbackName),
                                              run::kLineByLineFallbackName, bytes, true);
    // Command and working folder both come from the returned path, so they follow a fallback to
    // the temporary folder.
    RunWithMinimize(ToWide(run::QuotedCommandLine(ToU16(wrapper), encoding::Utf8ToUtf16(batchParameters_))),
                    ToWide(run::FolderPart(ToU16(wrapper))));
}

// ---- Selection and range tests

void TMain::SoftTestSelExecute() {
    const run::WrapperPathChoice choice = run::ChooseWrapperPathFor(currentFileName_, run::kCurrentFileFallbackName);
    const run::LocalEcho echo =
        settingsStore_.ReadFlagOrCreate("AutoNoEcho") ? run::LocalEcho::Disabled : run::LocalEcho::Kept;
    const std::string bytes = run::SelectionWrapperBytes(editor_.SelectedText(), echo, AutoPauseSetting());
    const std::wstring wrapper = WriteWrapper(choice, run::kCurrentFileFallbackName, bytes, false);
    // The selected commands run from the temporary folder, wherever their wrapper is.
    RunWithMinimize(ToWide(run::QuotedCommandLine(ToU16(wrapper), encoding::Utf8ToUtf16(batchParameters_))),
                    run::GetWinTempDir());
}

// The window does its work through the callbacks of LinesTestHost and has no direct access to the
// editor or the launcher.
void TMain::SoftTestLineExecute() {
    linesTest_.ShowModal(Handle());
}

// The callbacks ask the editor when they are called, so the caret and the text are current even if
// they changed after the host was made. They capture this and must not be used after the main
// window is gone.
run::LinesTestHost TMain::LinesTestHost() {
    run::LinesTestHost host;
    host.caretLine = [this] { return editor_.CaretLine(); };
    host.lines = [this] { return run::DocumentText(editor_.Document()).lines; };
    host.tempFolder = [] { return run::GetWinTempDir(); };
    host.run = [this](const std::wstring& commandLine, const std::wstring& folder) {
        // Not minimised: the range window stays in front of the main window until the run ends.
        launcher_.SetDebugMode(DebugMode());
        // The last argument makes the call wait for the program, so CloseIfAskedDuringRuns is
        // reached only after the run.
        launcher_.RunProgram(commandLine, folder, true);
        CloseIfAskedDuringRuns();
    };
    return host;
}

// ---- Variable inspector

void TMain::SoftVarsToolsExecute() {
    const std::u16string tempFolder = ToU16(run::GetWinTempDir());
    std::u16string listing = run::VariablesListingPath(tempFolder);
    std::optional<std::string> bytes = run::VariablesWrapperBytes(listing);
    if (!bytes) {
        // A folder name the interpreter's code page cannot spell: its short form can.
        listing = run::VariablesListingPath(ToU16(platform::ShortPath(ToWide(tempFolder)).wstring()));
        // Still empty if the short form cannot be spelled either, for instance on a volume that
        // keeps no short names. The run is then skipped and the error below is shown.
        bytes = run::VariablesWrapperBytes(listing);
    }
    if (bytes) {
        // A listing left by an earlier run must not pass for this one's.
        if (!wndVars_.IsShown())
            ::DeleteFileW(ToWide(listing).c_str());
        // The wrapper can keep the long folder name even when the listing needed the short one:
        // its path goes into a UTF-16 command line, while the listing's path is written into the
        // wrapper's bytes.
        const std::u16string wrapper = run::PathInFolder(tempFolder, run::kVariablesWrapperName);
        platform::WriteFileBytes(ToWide(wrapper), *bytes);
        launcher_.SetDebugMode(DebugMode());
        // Has to wait for the end of the run, because the check below expects the listing to be
        // there.
        launcher_.RunProgram(ToWide(run::QuotedCommandLine(wrapper)), ToWide(tempFolder), true);
        CloseIfAskedDuringRuns();
    }
    if (!bytes || !platform::FileExists(ToWide(listing))) {
        prompts_.Message(ui::MessageKind::Error, kListingMissingError, ui::MessageButtons::Ok);
        return;
    }
    wndVars_.ShowListing(ToWide(listing));
}

bool TMain::PreTranslateVarsWindowMessage(MSG& message) {
    // Modeless as well: Tab, Enter and Escape go through the dialog manager.
    const HWND vars = wndVars_.Handle();
    // True means the message has been dealt with and must not be dispatched again. While the
    // window does not exist or is hidden, messages take their normal way.
    return vars != nullptr && ::IsWindowVisible(vars) && ::IsDialogMessageW(vars, &message);
}

// ---- Breakpoints

void TMain::SoftSetBkpExecute() {
    // Only arms the placing mode; the next click in the gutter chooses the line.
    breakpointPlacing_ = true;
    editor_.SetPlacingPointer(true);
}

// Takes the editor's line number, which starts at 1. In placing mode a click on a marked line does
// not remove the mark but reopens its choice for editing.
void TMain::SynEditGutterClick(int line) {
    if (!breakpointPlacing_) {
        // Outside placing mode a click on a breakpoint's mark takes the breakpoint away.
        if (editor_.HasBreakpoint(line))
            RemoveBreakpoint(line);
        return;
    }
    // The mode ends before the dialog opens, so one command places at most one breakpoint and a
    // cancelled dialog does not leave the mode on.
    breakpointPlacing_ = false;
    editor_.SetPlacingPointer(false);
    breakpointLine_ = line;
    const run::Breakpoint* current = nullptr;
    if (editor_.HasBreakpoint(line)) {
        const auto found = breakpoints_.find(editor_.LineTag(line));
        if (found != breakpoints_.end())
            current = &found->second;
    }
    const std::optional<run::Breakpoint> chosen =
        run::AskBreakpoint(Handle(), static_cast<std::size_t>(line - 1), current);
    if (chosen)
        PlaceBreakpoint(line, *chosen);
}

void TMain::PlaceBreakpoint(int line, run::Breakpoint breakpoint) {
    if (line < 1 || static_cast<std::size_t>(line) > editor_.Document().LineCount())
        return;
    std::uint16_t tag = editor_.HasBreakpoint(line) ? editor_.LineTag(line) : 0;
    // A line that already has a recorded breakpoint keeps its tag, so the new choice overwrites
    // the old entry instead of leaving it orphaned. Tag 0 means no tag.
    if (tag == 0 || !breakpoints_.contains(tag)) {
        tag = NextBreakpointTag();
        if (tag == 0)
            return;
    }
    // The choice is stored first and the mark set last, so a mark does not appear before its entry
    // exists.
    breakpoints_[tag] = std::move(breakpoint);
    editor_.SetLineTag(line, tag);
    editor_.SetBreakpoint(line, true);
}

void TMain::RemoveBreakpoint(int line) {
    // Must come before the tag is reset, as the tag is the only key to the entry. On a line
    // without a breakpoint the tag is 0, which is not used as a key, so nothing is erased.
    breakpoints_.erase(editor_.LineTag(line));
    editor_.SetLineTag(line, 0);
    editor_.SetBreakpoint(line, false);
}

// Leaves the marks alone: ClearDocument calls it after the editor has been emptied. The tag
// counter is not reset either and simply counts on.
void TMain::ClearBreakpoints() {
    breakpoints_.clear();
    breakpointPlacing_ = false;
    editor_.SetPlacingPointer(false);
}

std::uint16_t TMain::NextBreakpointTag() {
    // The breakpoints of deleted lines keep their tags until the document is replaced: plenty are left for one
    // document.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        // Counts from 1 to 65535 and then starts at 1 again, skipping 0. After 41 comes 42, or 43
        // if 42 is still in breakpoints_. The loop's 65535 tries look at each possible tag once.
        nextBreakpointTag_ = static_cast<std::uint16_t>(nextBreakpointTag_ == 0xFFFF ? 1 : nextBreakpointTag_ + 1);
        if (!breakpoints_.contains(nextBreakpointTag_))
            return nextBreakpointTag_;
    }
    // All tags are taken; PlaceBreakpoint then gives up without changing the line.
    return 0;
}

// Goes by the editor's marks and not by breakpoints_, so entries left over from deleted lines are
// not passed to the run.
std::vector<run::Breakpoint> TMain::DocumentBreakpoints() const {
    std::vector<run::Breakpoint> result;
    for (const int line : editor_.BreakpointLines()) {
        // A mark always acts: one whose choice is not known shows the line.
        const auto found = breakpoints_.find(editor_.LineTag(line));
        run::Breakpoint breakpoint = found != breakpoints_.end() ? found->second : run::Breakpoint{};
        breakpoint.line = static_cast<std::size_t>(line - 1);
        result.push_back(std::move(breakpoint));
    }
    return result;
}

}  // namespace quillon::app
