/*
 * Checks that an exception leaving a command handler reaches the installed reporter and that the
 * window still answers afterwards. The window throws on command 1 and counts other ids, while the
 * reporter leaves what it saw in two globals. SendMessage returns only after the handler is done,
 * so the test can read them at once.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "uikit/handler_errors.h"
#include "uikit/window.h"

namespace quillon::uikit {
namespace {

constexpr wchar_t kThrowingClass[] = L"QuillonThrowingWindow";

// What the reporter saw; one test at a time touches it.
HWND reportedWindow = nullptr;
std::string reportedMessage;

void RecordingReporter(HWND window) noexcept {
    reportedWindow = window;
    try {
        // Rethrows the exception being handled to learn its type, so the reporter must be called
        // from inside a catch block.
        throw;
    } catch (const std::exception& error) {
        reportedMessage = error.what();
    } catch (...) {
        reportedMessage = "?";
    }
}

class ThrowingWindow : public Window {
public:
    ThrowingWindow() {
        RegisterWindowClass(kThrowingClass);
        WindowCreation creation;
        creation.className = kThrowingClass;
        Create(creation);
    }
    int commandsAfterFailure = 0;

protected:
    bool OnCommand(int id, int, HWND) override {
        if (id == 1) throw std::runtime_error("commande en échec");
        ++commandsAfterFailure;
        return true;
    }
};

TEST(HandlerErrors, AnExceptionInAHandlerGoesToTheReporterAndTheWindowKeepsWorking) {
    SetHandlerErrorReporter(&RecordingReporter);
    ThrowingWindow window;
    ASSERT_NE(window.Handle(), nullptr);

    ::SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(1, 0), 0);
    EXPECT_EQ(reportedWindow, window.Handle());
    // The literal is split because "c" is a hex digit and would extend the \xA9 escape.
    EXPECT_EQ(reportedMessage, "commande en \xC3\xA9" "chec");

    ::SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(2, 0), 0);
    EXPECT_EQ(window.commandsAfterFailure, 1) << "the window answers after a failed command";
    SetHandlerErrorReporter(nullptr);
}

}  // namespace
}  // namespace quillon::uikit
