#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/command_line.h"
#include "app/main_window.h"
#include "errorreport/error_handler.h"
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

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    quillon::errorreport::InstallUnhandledErrorHandler();
    quillon::uikit::SetHandlerErrorReporter(&quillon::errorreport::ReportCurrentException);
    const ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    ::InitCommonControlsEx(&controls);

    quillon::uikit::Win32Prompts prompts;
    quillon::app::TMain mainWindow(prompts);
    if (!mainWindow.Create())
        return 1;
    prompts.SetOwner(mainWindow.Handle());

    const quillon::app::CommandLineOptions options = quillon::app::ParseCommandLine(CommandLineArguments());
    mainWindow.OpenStartupFile(std::wstring(options.fileName.begin(), options.fileName.end()));

    // Opened maximised, whatever the shortcut that started the program asks.
    ::ShowWindow(mainWindow.Handle(), SW_SHOWMAXIMIZED);
    ::SetFocus(mainWindow.Editor().Handle());

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (mainWindow.PreTranslateMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
