// The debugging commands: the interpreter's own step-by-step mode, the line-by-line run, the tests of the selection
// and of a range of lines, the variable inspector, the breakpoints, and the wrappers they write.

#include <optional>

#include "core/encoding/utf.h"
#include "editor/batch_editor.h"
#include "host/feature_host.h"
#include "host/process_launcher.h"
#include "platform/files.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "run/core/current_file_wrapper.h"
#include "run/core/line_by_line_wrapper.h"
#include "run/core/run_settings.h"
#include "run/core/selection_wrapper.h"
#include "run/core/variables_listing.h"
#include "run/run_commands.h"
#include "run/set_breakpoint_dialog.h"
#include "run/wrapper_place.h"
#include "settings/settings_store.h"
#include "sharedlib/kyr_notice.h"

namespace quillon::run {
namespace {

using platform::ToU16;
using platform::ToWide;

constexpr char kTemporaryFolderWarning[] =
    "Impossible de sauvegarder votre fichier dans le même répertoire que le fichier enregistré. Le batch va être "
    "testé dans un répertoire temporaire.";
constexpr char kListingMissingError[] =
    "Impossible de trouver le fichier temporaire contenant les variables. Quillon ne peut pas continuer.";

// The step-by-step notice.
sharedlib::KyrNotice StepByStepNotice() {
    return sharedlib::KyrNotice(
        "Veuillez lire attentivement les informations ci-dessous :",
        "<b>Votre fichier va être testé ligne par ligne.</b> Chaque commande va être affichée, puis testée.<br>A "
        "chaque ligne Pressez O executer la ligne, ou N pour la passer.<br><br><b>- Le fichier va être testé dans "
        "un répertoire temporaire.</b> Si celui-ci contient des références relatives vers d'autres objets (du type "
        "..\\..\\images\\*.gif), ce mode va générer des erreurs car le batch ne sera pas lancé depuis son "
        "répertoire habituel.<br><br>- Pour tester un batch dans son répertoire habituel, enregistrez-le, puis "
        "utilisez la commande \"Test\">>\"...Du fichier enregistré\".",
        "Cliquez sur \"Continuer\" pour poursuivre le test pas à pas.");
}

}  // namespace

OwnedWrapper RunCommands::WriteWrapper(const WrapperPathChoice& choice,
                                       std::u16string_view fallbackName,
                                       const std::string& bytes) {
    ui::Prompts& prompts = host_.Prompts();
    if (choice.warnTemporaryFolder)
        prompts.Message(ui::MessageKind::Warning, kTemporaryFolderWarning, ui::MessageButtons::Ok);
    const bool besideDocument =
        !choice.warnTemporaryFolder && !FolderPart(choice.path).empty() && !host_.File().IsUntitled();
    try {
        return OwnedWrapper::Create(choice.path, bytes);
    } catch (const platform::SystemError&) {
        if (!besideDocument)
            throw;
        // The folder refused the wrapper (read-only folder, no write permission): run from the temporary folder,
        // as for a read-only medium.
        prompts.Message(ui::MessageKind::Warning, kTemporaryFolderWarning, ui::MessageButtons::Ok);
        return OwnedWrapper::Create(PathInFolder(ToU16(GetWinTempDir()), fallbackName), bytes);
    }
}

void RunCommands::SoftStepByStepExecute() {
    settings::SettingsStore& store = host_.Settings();
    if (!store.Read(kDisPAPMsgShowSetting)) {
        if (!kyrMessageDialog_)
            return;
        const sharedlib::KyrNotice notice = StepByStepNotice();
        const KyrMsgInfoOut answer = kyrMessageDialog_(host_.Owner(), notice.Record());
        // Ticking the box only counts when the user goes on: a cancelled notice changes nothing.
        if (answer.NeverPromptChecked == 1 && answer.ModalResult != 2)
            store.Write(kDisPAPMsgShowSetting, true);
        if (answer.ModalResult != 1)
            return;
    }
    // Without an interpreter nothing starts, as for every run.
    if (comSpecPath_.empty())
        return;
    const std::u16string tempFolder = ToU16(GetWinTempDir());
    const OwnedWrapper wrapper = OwnedWrapper::Create(PathInFolder(tempFolder, kStepByStepWrapperName),
                                                      StepByStepWrapperBytes(DocumentText(host_.Editor().Document())));
    RunWithMinimize(ToWide(StepByStepCommandLine(ToU16(comSpecPath_), ToU16(wrapper.Path()),
                                                 encoding::Utf8ToUtf16(batchParameters_))),
                    ToWide(tempFolder));
}

void RunCommands::SoftLineToLineExecute() {
    const std::string bytes = LineByLineWrapperBytes(DocumentText(host_.Editor().Document()).lines,
                                                     breakpoints_.DocumentBreakpoints(), AutoPauseSetting());
    const OwnedWrapper wrapper = WriteWrapper(WrapperPathFor(kLineByLineFallbackName), kLineByLineFallbackName, bytes);
    RunWithMinimize(ToWide(QuotedCommandLine(ToU16(wrapper.Path()), encoding::Utf8ToUtf16(batchParameters_))),
                    ToWide(FolderPart(ToU16(wrapper.Path()))));
}

void RunCommands::SoftTestSelExecute() {
    const WrapperPathChoice choice = WrapperPathFor(kCurrentFileFallbackName);
    const LocalEcho echo = host_.Settings().ReadOrCreate(kAutoNoEchoSetting) ? LocalEcho::Disabled : LocalEcho::Kept;
    const std::string bytes = SelectionWrapperBytes(host_.Editor().SelectedText(), echo, AutoPauseSetting());
    const OwnedWrapper wrapper = WriteWrapper(choice, kCurrentFileFallbackName, bytes);
    // The selected commands run from the temporary folder, wherever their wrapper is.
    RunWithMinimize(ToWide(QuotedCommandLine(ToU16(wrapper.Path()), encoding::Utf8ToUtf16(batchParameters_))),
                    GetWinTempDir());
}

void RunCommands::SoftTestLineExecute() {
    linesTest_ = RunLinesTest(host_.Owner(), host_.Prompts(), MakeLinesTestHost(), linesTest_).state;
}

LinesTestHost RunCommands::MakeLinesTestHost() {
    LinesTestHost lines;
    lines.caretLine = [this] { return host_.Editor().CaretLine(); };
    lines.lines = [this] { return DocumentText(host_.Editor().Document()).lines; };
    lines.tempFolder = [] { return GetWinTempDir(); };
    // Not minimised: the range window stays in front of the main window until the run ends.
    lines.run = [this](const std::wstring& commandLine, const std::wstring& folder) { Run(commandLine, folder); };
    return lines;
}

void RunCommands::SoftVarsToolsExecute() {
    const std::u16string tempFolder = ToU16(GetWinTempDir());
    std::u16string listing = VariablesListingPath(tempFolder);
    std::optional<std::string> bytes = VariablesWrapperBytes(listing);
    if (!bytes) {
        // A folder name the interpreter's code page cannot spell: its short form can.
        listing = VariablesListingPath(ToU16(platform::ShortPath(ToWide(tempFolder)).wstring()));
        bytes = VariablesWrapperBytes(listing);
    }
    if (bytes) {
        // A listing left by an earlier run must not pass for this one's.
        if (!wndVars_.IsShown())
            ::DeleteFileW(ToWide(listing).c_str());
        const OwnedWrapper wrapper = OwnedWrapper::Create(PathInFolder(tempFolder, kVariablesWrapperName), *bytes);
        Run(ToWide(QuotedCommandLine(ToU16(wrapper.Path()))), ToWide(tempFolder));
    }
    if (!bytes || !platform::FileExists(ToWide(listing))) {
        host_.Prompts().Message(ui::MessageKind::Error, kListingMissingError, ui::MessageButtons::Ok);
        return;
    }
    wndVars_.ShowListing(ToWide(listing));
}

void RunCommands::SoftSetBkpExecute() {
    breakpoints_.ArmPlacing();
}

void RunCommands::OnGutterClick(int line) {
    if (!breakpoints_.DisarmPlacing()) {
        // Outside placing mode a click on a breakpoint's mark takes the breakpoint away.
        if (host_.Editor().HasBreakpoint(line))
            breakpoints_.Remove(line);
        return;
    }
    const std::optional<Breakpoint> chosen =
        AskBreakpoint(host_.Owner(), static_cast<std::size_t>(line - 1), breakpoints_.At(line));
    if (chosen)
        breakpoints_.Place(line, *chosen);
}

}  // namespace quillon::run
