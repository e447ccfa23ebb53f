#include "platform/console.h"

#include <windows.h>

namespace quillon::platform {
namespace {

BOOL WINAPI IgnoreInterrupts(DWORD event) {
    // TRUE stops the default handler, which would end the process. A close that still comes (the console's
    // process ended from outside) cannot be refused and is left to the default.
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

}  // namespace

void KeepConsoleFromEndingProcess() {
    ::SetConsoleCtrlHandler(&IgnoreInterrupts, TRUE);
    const HWND console = ::GetConsoleWindow();
    if (console == nullptr)
        return;
    if (const HMENU menu = ::GetSystemMenu(console, FALSE))
        ::DeleteMenu(menu, SC_CLOSE, MF_BYCOMMAND);
}

}  // namespace quillon::platform
