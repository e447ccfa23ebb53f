/*
 * Raises real exceptions over a real owner window and checks the error report from inside its own
 * modal loop. Each test goes through ThrowAndReport, which arms a thread timer and then blocks in
 * ReportCurrentException; the timer procedure finds the report, copies its texts into the
 * Observation shared through a global pointer, runs the test's optional action and, by default,
 * clicks the close button. Control then returns to the test, which compares what was recorded.
 * SetUp has to publish the observation before the timer can fire.
 */
#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "errorreport/error_handler.h"
#include "errorreport/report_window.h"
#include "platform/wide.h"

namespace quillon::errorreport {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

std::wstring TextOf(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    // One extra character leaves room for the terminating null that GetWindowTextW writes. The
    // length asked for beforehand may exceed the real one, so the text is cut to the count
    // actually copied; an empty caption gives an empty string.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

std::wstring ClipboardText() {
    // The clipboard can be held by another window for a moment. The marker text makes a comparison
    // fail with a readable cause instead of looking like an empty clipboard.
    if (!::OpenClipboard(nullptr))
        return L"<clipboard busy>";
    std::wstring text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

BOOL CALLBACK CountIfReportWindow(HWND window, LPARAM counter) {
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, 64);
    if (std::wstring(className) == kReportWindowClass && ::IsWindowVisible(window))
        ++*reinterpret_cast<int*>(counter);
    // TRUE keeps the enumeration going, so a second report window would be counted too.
    return TRUE;
}

int CountReportWindows() {
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), CountIfReportWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// What the user sees while the report is up, read from inside its modal loop by a thread timer.
struct Observation {
    bool seen = false;
    HWND owner = nullptr;
    // Starts at the value the test does not expect, so an observation that never ran cannot pass
    // for a disabled owner.
    bool ownerEnabled = true;
    std::wstring caption;
    std::wstring message;
    std::wstring reportText;
    std::wstring clipboard;
    int windowsAfterNestedError = 0;
    std::function<void(HWND report)> actWhileShown;
    bool closeAfterwards = true;
};
// A timer procedure receives no user pointer, so the running test's observation reaches it through
// this global. It is set only between SetUp and TearDown.
Observation* observation = nullptr;

void CALLBACK ObserveReport(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND report = ::FindWindowW(kReportWindowClass, nullptr);
    if (!report)
        return;  // not up yet: the timer fires again
    ::KillTimer(nullptr, timer);
    // The timer is stopped before anything is read or clicked: the action may pump messages, and
    // another tick would observe the same report twice.
    Observation& seen = *observation;
    seen.seen = true;
    seen.ownerEnabled = ::IsWindowEnabled(seen.owner) != FALSE;
    seen.caption = TextOf(report);
    seen.message = TextOf(::GetDlgItem(report, kMessageControl));
    seen.reportText = TextOf(::GetDlgItem(report, kReportTextControl));
    // The action runs after the texts are read and before the close click, so it finds the report
    // still open.
    if (seen.actWhileShown)
        seen.actWhileShown(report);
    if (seen.closeAfterwards)
        ::SendMessageW(::GetDlgItem(report, kCloseButton), BM_CLICK, 0, 0);
}

class ReportWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = ::CreateWindowExW(0, L"STATIC", L"propriétaire", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        observed_.owner = owner_;
        observation = &observed_;
    }
    void TearDown() override {
        observation = nullptr;
        ::DestroyWindow(owner_);
    }

    void ThrowAndReport(const std::string& message) {
        // Armed before the throw, because ReportCurrentException does not return while the report
        // is up. A failed assertion here leaves only this helper; the test then stops at its own
        // check of "seen".
        ASSERT_NE(::SetTimer(nullptr, 0, 50, ObserveReport), 0u);
        try {
            throw std::runtime_error(message);
        } catch (...) {
            // Called inside the catch block, the only place where the exception is still the
            // current one.
            ReportCurrentException(owner_);
        }
    }

    HWND owner_ = nullptr;
    Observation observed_;
};

TEST_F(ReportWindowTest, ShowsTheErrorAndItsReportThenReturnsToTheCaller) {
    ThrowAndReport("Impossible d'écrire « C:\\x.bat » & réessayer");

    ASSERT_TRUE(observed_.seen) << "the report window never showed";
    EXPECT_EQ(observed_.caption, L"Quillon - Erreur");
    EXPECT_EQ(observed_.message, platform::Widen("Impossible d'écrire « C:\\x.bat » & réessayer"));
    EXPECT_FALSE(observed_.ownerEnabled) << "the owner is disabled while the report is up";

    const std::string report = platform::Narrow(observed_.reportText);
    EXPECT_THAT(report, HasSubstr("  Type : exception C++ std::runtime_error\r\n"));
    EXPECT_THAT(report, HasSubstr("Impossible d'écrire « C:\\x.bat » & réessayer"));
    EXPECT_THAT(report, HasSubstr("Pile d'appels\r\n"));
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::string programName = platform::Narrow(std::filesystem::path(path).filename().wstring());
    // The call stack must name this program as module plus hexadecimal offset; the name is read at
    // run time, so renaming the test binary does not break the check.
    EXPECT_THAT(report, HasSubstr("  " + programName + "+0x")) << report;
    EXPECT_THAT(report, HasSubstr("Modules chargés ("));
    EXPECT_THAT(report, HasSubstr("Mémoire physique : "));

    EXPECT_EQ(CountReportWindows(), 0) << "the window is gone once the call returns";
    EXPECT_TRUE(::IsWindowEnabled(owner_)) << "the owner is usable again";
}

TEST_F(ReportWindowTest, CopyButtonPutsTheWholeReportOnTheClipboard) {
    observed_.actWhileShown = [this](HWND report) {
        ::SendMessageW(::GetDlgItem(report, kCopyButton), BM_CLICK, 0, 0);
        observed_.clipboard = ClipboardText();
    };
    ThrowAndReport("copie");

    ASSERT_TRUE(observed_.seen);
    EXPECT_THAT(platform::Narrow(observed_.clipboard), StartsWith("Rapport d'erreur de Quillon\r\n"));
    // Comparing with the text of the edit control shows that nothing was cut or converted on the
    // way to the clipboard.
    EXPECT_EQ(observed_.clipboard, observed_.reportText);
}

TEST_F(ReportWindowTest, AnErrorWhileTheReportIsUpIsNotReportedAgain) {
    observed_.actWhileShown = [this](HWND) {
        try {
            throw std::logic_error("pendant le rapport");
        } catch (...) {
            ReportCurrentException(owner_);  // must return at once rather than stack a second window
        }
        // Counted while the first report is still open, so the expected number is 1: 2 would mean
        // a stacked window, 0 that the nested error closed the first.
        observed_.windowsAfterNestedError = CountReportWindows();
    };
    ThrowAndReport("premier");

    ASSERT_TRUE(observed_.seen);
    EXPECT_EQ(observed_.windowsAfterNestedError, 1);
}

TEST_F(ReportWindowTest, QuitRequestedWhileTheReportIsUpReachesTheCallerLoop) {
    observed_.actWhileShown = [](HWND) { ::PostQuitMessage(7); };
    // With no close click, the quit message alone has to end the report's loop; otherwise
    // ThrowAndReport would never return.
    observed_.closeAfterwards = false;
    ThrowAndReport("fin");

    ASSERT_TRUE(observed_.seen);
    MSG message{};
    // A modal loop that takes WM_QUIT has to post it again for the loop outside. The exit code 7
    // must survive that, hence the check of wParam.
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT was swallowed";
    EXPECT_EQ(message.wParam, 7u);
}

}  // namespace
}  // namespace quillon::errorreport
