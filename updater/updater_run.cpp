/*
 * Runs the updater in a straight line: argument, settings file, checks, window, message loop. Each
 * stage that can't go on returns at once, after an error box unless the stop is a quiet one or the
 * window doesn't open. The surroundings come in through UpdaterEnvironment, which
 * ProgramEnvironment fills for the real program, so the same path can run with other folders and
 * another way to open addresses.
 */
#include "updater/updater_run.h"

#include <variant>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/wide.h"
#include "uikit/message_dialog.h"
#include "updater/core/command_line.h"
#include "updater/core/profile_file.h"
#include "updater/core/update_settings.h"
#include "updater/product.h"
#include "updater/updater_window.h"

namespace quillon::updater {
namespace {

// The folder is later joined to the file name as plain text, so the separator must be there; one
// that is already present isn't doubled.
std::wstring WithFinalBackslash(const std::filesystem::path& folder) {
    std::wstring text = folder.wstring();
    if (text.empty() || (text.back() != L'\\' && text.back() != L'/'))
        text += L'\\';
    return text;
}

void ShowError(const std::string& text) {
    uikit::ShowMessage(nullptr, ui::MessageKind::Error, text, ui::MessageButtons::Ok);
}

// Ends on WM_QUIT, where GetMessageW gives 0, and on an error, where it gives -1. The window is
// tested for each message because it may be destroyed while messages are still queued.
void RunMessageLoop(HWND window) {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab between the buttons and Enter on the default one, as in a dialog.
        if (::IsWindow(window) && ::IsDialogMessageW(window, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

}  // namespace

UpdaterEnvironment ProgramEnvironment(std::u16string firstArgument) {
    UpdaterEnvironment environment;
    environment.programFolder = platform::ModuleFolder();
    environment.firstArgument = std::move(firstArgument);
    environment.tempFolder = platform::TempFolder();
    environment.openAddress = [](HWND owner, const std::wstring& address) { platform::ShellOpen(address, owner); };
    return environment;
}

int RunUpdater(const UpdaterEnvironment& environment) {
    const StartRequest request = ReadFirstArgument(environment.firstArgument);
    // The box doesn't end the run; the settings file is looked for afterwards all the same.
    if (request.showInfo)
        uikit::ShowMessage(nullptr, ui::MessageKind::Information, kInfoText, ui::MessageButtons::Ok);

    const std::wstring folder = WithFinalBackslash(environment.programFolder);
    const std::wstring settingsPath = folder + platform::ToWide(request.settingsName);
    const std::string folderText = platform::Narrow(folder);
    if (!platform::FileExists(settingsPath)) {
        // The default file is named in the message by its display spelling, any other by the name
        // that was asked for.
        const bool defaultName = request.settingsName == kDefaultSettingsName;
        ShowError(MissingSettingsMessage(folderText, defaultName ? std::string(kDefaultSettingsShownName)
                                                                 : encoding::Utf16ToUtf8(request.settingsName)));
        return 0;
    }
    std::string bytes;
    // The file may exist and still be unreadable, or vanish after the test, and that gets the same
    // kind of message.
    try {
        bytes = platform::ReadFileBytes(settingsPath);
    } catch (const std::exception&) {
        ShowError(MissingSettingsMessage(folderText, encoding::Utf16ToUtf8(request.settingsName)));
        return 0;
    }
    const SettingsOutcome outcome = ReadUpdateSettings(ProfileFile::Parse(bytes), folderText);
    if (const auto* stop = std::get_if<SettingsStop>(&outcome)) {
        if (stop->shown)
            ShowError(stop->text);
        return 0;
    }
    // Lives on this stack frame, so it stays valid until the message loop has ended.
    UpdaterWindow window(std::get<UpdateSettings>(outcome), environment);
    if (!window.Open())
        return 0;
    RunMessageLoop(window.Handle());
    return 0;
}

}  // namespace quillon::updater
