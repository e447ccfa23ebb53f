/*
 * Carries out the Help menu's commands. A table of rows ties the menu entries to the methods of
 * HelpCommands. The help page and the tutorial are checked for on disk and then go to Open, as do
 * the web addresses of the build; Open uses the opener given at construction or else the shell.
 * The updater is instead run as a process, with the main window parked until it ends. The About
 * command gathers the version, the user and the addresses, and hands them to the dialog.
 */
#include "help/help_commands.h"

#include "core/ui/prompts.h"
#include "help/about_dialog.h"
#include "help/core/help_texts.h"
#include "help/core/updater_command.h"
#include "help/file_version.h"
#include "help/parked_window.h"
#include "help/web_addresses.h"
#include "host/feature_host.h"
#include "host/startup_flags.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/system_error.h"
#include "platform/wide.h"
#include "uikit/action_rows.h"

namespace quillon::help {
namespace {

// clang-format off
const uikit::ActionRow<HelpCommands> kRows[] = {
    {"HelpContents", "Aide", "Affiche le fichier d'aide", ui::MakeShortCut(VK_F1), "Aide",
     &HelpCommands::HelpContents},
    {"HelpTutoriel", "&Tutoriel sur la programmation Batch", "Affiche le tutoriel de Quillon", ui::kNoShortCut, "Aide",
     &HelpCommands::HelpTutoriel},
    {"HelpWebPage", "&Site Internet...", "Accès au site de Quillon", ui::kNoShortCut, "Aide", &HelpCommands::HelpWebPage},
    {"HelpToolKit", "DAZezirav, pour améliorer vos Batchs...",
     "Ensemble d'outils à télécharger pour améliorer votre productivité", ui::kNoShortCut, "Aide", &HelpCommands::HelpToolKit},
    {"HelpQLDos", "Quillon pour &DOS...", "Version de Quillon pour MS-DOS", ui::kNoShortCut, "Aide", &HelpCommands::HelpQLDos},
    {"HelpEnableUpstride", "&Rechercher une nouvelle version de Quillon...",
     "Recherche une nouvelle version de Quillon via Internet", ui::kNoShortCut, "Aide", &HelpCommands::HelpEnableUpstride},
    {"HelpAbout", "A &Propos de Quillon...", "Affiche les informations sur le programme", ui::kNoShortCut, "Aide",
     &HelpCommands::HelpAbout},
};
// clang-format on

// The folder as the messages show it, with its trailing separator.
std::string FolderText(const std::filesystem::path& folder) {
    std::string text = platform::Narrow(folder.wstring());
    if (!text.empty() && text.back() != '\\' && text.back() != '/')
        text += '\\';
    return text;
}

// The program the shell would start for `file`; empty when it names none.
std::u16string AssociatedProgram(const std::filesystem::path& file) {
    wchar_t program[MAX_PATH] = {};
    // FindExecutable returns a number in the guise of an HINSTANCE: above 32 means success,
    // anything up to 32 is an error code.
    const auto result = reinterpret_cast<INT_PTR>(::FindExecutableW(file.c_str(), nullptr, program));
    // The empty string given on an error makes UpdaterStartOf start the updater file itself.
    return result > 32 ? platform::ToU16(program) : std::u16string();
}

}  // namespace

// An empty runningFile is replaced here, once, while an empty open is kept and tested at each call
// of Open. The host is held by reference and must outlive this object.
HelpCommands::HelpCommands(host::FeatureHost& host,
                           std::filesystem::path programFolder,
                           ShellOpener open,
                           std::filesystem::path runningFile)
    : host_(host),
      programFolder_(std::move(programFolder)),
      open_(std::move(open)),
      runningFile_(runningFile.empty() ? platform::ModulePath() : std::move(runningFile)) {}

void HelpCommands::DeclareActions(uikit::ActionList& actions) {
    uikit::DeclareActions<HelpCommands>(actions, *this, kRows);
}

platform::ShellResult HelpCommands::Open(const std::wstring& target) const {
    // Only the shell is given the owner window; an opener passed to the constructor receives the
    // target alone.
    return open_ ? open_(target) : platform::ShellOpen(target, host_.Owner());
}

void HelpCommands::OpenAddress(const std::string& address) const {
    // A page the shell cannot open says nothing more.
    Open(platform::Widen(address));
}

void HelpCommands::HelpContents() {
    const std::filesystem::path page = programFolder_ / platform::Widen(kHelpFileName);
    if (!platform::FileExists(page)) {
        host_.Prompts().Message(ui::MessageKind::Error, kMissingHelpMessage, ui::MessageButtons::Ok);
        return;
    }
    // The result is dropped: a missing file is reported above, but a refusal by the shell is not,
    // unlike in HelpTutoriel.
    Open(page.wstring());
}

void HelpCommands::HelpTutoriel() {
    const std::filesystem::path tutorial = programFolder_ / platform::Widen(kTutorialFileName);
    if (!platform::FileExists(tutorial)) {
        host_.Prompts().Message(ui::MessageKind::Error, kMissingTutorialMessage, ui::MessageButtons::Ok);
        return;
    }
    // The file is known to exist here, so a failure is put down to a missing PDF reader and leads
    // to the offer below.
    if (Open(tutorial.wstring()).Succeeded())
        return;
    const WebAddresses& addresses = BuiltWebAddresses();
    // The question names readerSite, while a Yes opens readerDownload; the two are separate
    // settings.
    if (host_.Prompts().Message(ui::MessageKind::Error, ReaderMissingMessage(addresses.readerSite),
                                ui::MessageButtons::YesNo) == ui::MessageAnswer::Yes)
        OpenAddress(addresses.readerDownload);
}

void HelpCommands::HelpWebPage() {
    OpenAddress(BuiltWebAddresses().productPage);
}

void HelpCommands::HelpToolKit() {
    OpenAddress(BuiltWebAddresses().toolkit);
}

void HelpCommands::HelpQLDos() {
    OpenAddress(BuiltWebAddresses().dosVersion);
}

void HelpCommands::HelpEnableUpstride() {
    const std::filesystem::path updater = programFolder_ / platform::Widen(kUpdaterFileName);
    // Checked before RunUpdater parks the window, so that a missing updater does not minimise it
    // for nothing.
    if (!platform::FileExists(updater)) {
        host_.Prompts().Message(ui::MessageKind::Error, MissingUpdaterMessage(FolderText(programFolder_)),
                                ui::MessageButtons::Ok);
        return;
    }
    RunUpdater(updater);
}

void HelpCommands::RunUpdater(const std::filesystem::path& updater) {
    // Declared outside the inner block because it is read after parked is gone.
    bool started = true;
    {
        // The inner block sets the life of parked: its destructor enables and restores the window
        // at the closing brace, before the error message. It stands outside the try, so the window
        // is still parked while the catch runs, and an exception of another type also brings the
        // window back as it unwinds.
        ParkedWindow parked(host_.Owner());
        try {
            // An updater associated with itself, or with nothing, gives its own path and no
            // arguments.
            const UpdaterStart start = UpdaterStartOf(AssociatedProgram(updater), platform::ToU16(updater.wstring()));
            // The updater finds its settings beside itself; it starts in our own current folder.
            const platform::Process process =
                platform::Process::Start(platform::ToWide(CommandLineOf(start)), {}, SW_SHOWNORMAL);
            // Our window stays unusable but alive: the system never takes it for hung.
            process.WaitPumpingMessages();
        } catch (const platform::SystemError&) {
            started = false;
        }
    }
    // Told once the window is back.
    if (!started)
        host_.Prompts().Message(ui::MessageKind::Error, UpdaterNotStartedMessage(platform::Narrow(updater.wstring())),
                                ui::MessageButtons::Ok);
}

void HelpCommands::HelpAbout() {
    const WebAddresses& addresses = BuiltWebAddresses();
    AboutDetails details;
    // A file without a readable version text gives an empty string, which AboutDetails takes to
    // mean that there is none.
    details.fileVersion = ReadFileVersion(runningFile_).value_or("");
    details.user = host::CurrentUserDetails();
    details.supportAddress = addresses.support;
    details.siteAddress = addresses.makerSite;
    // The callback captures this, so it must not be called once this object is gone.
    ShowAbout(host_.Owner(), host_.Prompts(), details, [this](const std::string& address) { OpenAddress(address); });
}

}  // namespace quillon::help
