#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/kyr_message.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "app/startup_probe.h"
#include "app/user_details_dialog.h"
#include "app/user_details_store.h"
#include "documents/document_commands.h"
#include "errorreport/error_handler.h"
#include "host/startup_flags.h"
#include "platform/console.h"
#include "platform/files.h"
#include "run/run_commands.h"
#include "uikit/handler_errors.h"
#include "uikit/win32_prompts.h"

namespace {

// The arguments after the program's own name, as the platform splits them.
std::vector<std::u16string> CommandLineArguments() {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(::CommandLineToArgvW(::GetCommandLineW(), &count),
                                                              &::LocalFree);
    std::vector<std::u16string> result;
    for (int index = 1; arguments != nullptr && index < count; ++index) {
        const std::wstring_view argument = arguments.get()[index];
        result.emplace_back(argument.begin(), argument.end());
    }
    return result;
}

// The shell's recent documents may load extensions that need COM on this thread.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (initialised_)
            ::CoUninitialize();
    }

private:
    bool initialised_;
};

// Start-up step 8: the details stored beside the program, or the first start's welcome window that stores them.
void LoadUserDetails(const std::filesystem::path& programFolder) {
    const std::filesystem::path userInf = programFolder / quillon::app::kUserInfFileName;
    if (quillon::platform::FileExists(userInf)) {
        quillon::app::SetUserDetails(quillon::app::ReadUserDetails(userInf));
        return;
    }
    quillon::app::WelcomeWindow welcome(userInf);
    welcome.ShowModal(nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    quillon::errorreport::InstallUnhandledErrorHandler();
    quillon::uikit::SetHandlerErrorReporter(&quillon::errorreport::ReportCurrentException);
    const ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);

    quillon::uikit::Win32Prompts prompts;

    // Every side file lives beside the program, which must therefore be able to write there.
    const std::filesystem::path programFolder = quillon::platform::ModuleFolder();
    if (!quillon::app::ProgramFolderIsUsable(programFolder, quillon::platform::ModulePath())) {
        prompts.Message(quillon::ui::MessageKind::Error, quillon::app::kLockedDiskMessage,
                        quillon::ui::MessageButtons::Ok);
        return quillon::app::kLockedDiskExitCode;
    }

    // Reading the arguments changes nothing yet: the switches take effect in their own steps below.
    const quillon::app::CommandLineOptions options = quillon::app::ParseCommandLine(CommandLineArguments());
    quillon::app::SplashWindow splash;
    if (!options.noSplashScreen)
        splash.Show();

    quillon::app::TMain mainWindow(prompts, programFolder);
    if (!mainWindow.Create())
        return 1;
    prompts.SetOwner(mainWindow.Handle());
    mainWindow.SetKyrMessageDialog(&quillon::app::ShowKyrMessage);

    quillon::host::SetFlags({options.debugMode, options.compileOnStart, options.lineByLineOnStart});
    for (int trace = 0; trace < options.debugTraceCount; ++trace) {
        const std::u16string_view prefix = quillon::app::kDebugTracePrefix;
        quillon::host::WriteDebugLine(std::wstring(prefix.begin(), prefix.end()) + ::GetCommandLineW());
    }
    // Closing the trace console would end Quillon at once, without asking to save: it ends with the main window.
    if (options.debugTraceCount > 0)
        quillon::platform::KeepConsoleFromEndingProcess();

    LoadUserDetails(programFolder);
    mainWindow.LoadSettings();
    mainWindow.OpenStartupFile(std::wstring(options.fileName.begin(), options.fileName.end()));
    // "/c" compiles the file, "/s" runs it line by line ("/c" wins when both are given); either way the program ends
    // with that command, its window never shown.
    if (options.compileOnStart || options.lineByLineOnStart) {
        mainWindow.Execute(options.compileOnStart ? "FileCompile" : "SoftLineToLine");
        // Destroyed without the close handling: nothing was edited, nothing is asked or saved.
        ::DestroyWindow(mainWindow.Handle());
    }

    splash.Destroy();

    if (::IsWindow(mainWindow.Handle())) {
        // Opened maximised, whatever the shortcut that started the program asks.
        ::ShowWindow(mainWindow.Handle(), SW_SHOWMAXIMIZED);
        ::SetFocus(mainWindow.Editor().Handle());
    }

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (mainWindow.PreTranslateMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
