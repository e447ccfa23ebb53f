#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/wide.h"
#include "updater/updater_run.h"

// Every way out ends with exit code 0: the environment that started the updater only waits for its end.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::u16string first = arguments != nullptr && count > 1 ? quillon::platform::ToU16(arguments[1]) : u"";
    ::LocalFree(arguments);
    try {
        quillon::updater::RunUpdater(quillon::updater::ProgramEnvironment(std::move(first)));
    } catch (...) {
    }
    ::CoUninitialize();
    return 0;
}
