// The trace console of "/debug": attached to it, Quillon would end with it, without its save prompt.

#include "platform/console.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Stands for the default handler, which would end the program: handlers registered later are asked first, and
// one that takes the event keeps it from this one.
std::atomic<bool> reachedDefault = false;
BOOL WINAPI StandInForTheDefault(DWORD) {
    reachedDefault = true;
    return TRUE;
}

// A console of the test's own, as Quillon opens one for "/debug", freed whatever way the test ends. The test program
// may have been started on a console: it leaves that one first.
class OwnConsole {
public:
    OwnConsole() {
        ::FreeConsole();
        opened_ = ::AllocConsole() != FALSE;
    }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;
    ~OwnConsole() {
        if (opened_)
            ::FreeConsole();
    }
    bool Opened() const { return opened_; }

private:
    bool opened_ = false;
};

TEST(ConsoleTest, CtrlCAndTheCloseBoxNoLongerEndTheProgram) {
    const OwnConsole console;
    if (!console.Opened())
        GTEST_SKIP() << "no console could be opened";
    // A process may start with Ctrl+C ignored (a new process group): the test wants it delivered.
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::SetConsoleCtrlHandler(&StandInForTheDefault, TRUE);
    quillon::platform::KeepConsoleFromEndingProcess();
    // To every process of the console, this one included.
    ASSERT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
    ::Sleep(500);
    ::SetConsoleCtrlHandler(&StandInForTheDefault, FALSE);
    EXPECT_FALSE(reachedDefault) << "Ctrl+C would have ended the program";
    // Wine gives no system menu for the console's window, which another process owns; Windows does.
    const HWND window = ::GetConsoleWindow();
    if (const HMENU menu = window != nullptr ? ::GetSystemMenu(window, FALSE) : nullptr)
        EXPECT_EQ(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1))
            << "the close box is still there";
}

}  // namespace
