/*
 * Starts real child processes through Process and checks how it launches them, waits for them and
 * reports their end. Short cmd.exe commands cover the run folder and exit codes; for waits that
 * pump messages, the test program starts itself again as a child that lives until an event is set.
 * A ProbeWindow on the test's own thread receives what the wait dispatches, and its handler
 * usually releases the child, directly or through a thread. A wait that stopped dispatching would
 * therefore end with kChildGaveUp instead of hanging.
 */
#include "platform/process.h"

#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/system_error.h"
#include "test_support.h"

namespace {

using quillon::platform::Process;
using quillon::platform::ProcessExists;
using quillon::platform::SystemError;
using quillon::platform::testing::ScratchFolder;

// This test program doubles as a child process that lives until the parent releases it: started with
// kChildSwitch, an event name and an exit code, it waits for the event (at most kChildPatienceMs, then gives up
// with kChildGaveUp) and ends with that code, before the tests' main function ever runs.
constexpr wchar_t kChildSwitch[] = L"--platform-test-child";
// Longer than the 20-second limit on the sent message below, so in a wait that never answers, the
// sender gives up before the child does.
constexpr DWORD kChildPatienceMs = 30000;
// Differs from the codes that the tests hand to their children (0, 4 and 5), so a child that timed
// out cannot pass for a released one.
constexpr DWORD kChildGaveUp = 99;

// The initialiser runs for its effect: in a child, ExitProcess does not return, so the tests are
// never reached. main's arguments are not available this early, hence the command line is taken
// from the system.
const bool kRunAsChild = [] {
    int count = 0;
    wchar_t** args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // Four words: program, switch, event name and exit code. The count is tested before args[1] is
    // read, since an ordinary start may have no arguments.
    if (args && count == 4 && std::wstring(args[1]) == kChildSwitch) {
        // Waiting needs only the SYNCHRONIZE right. If the event cannot be opened, the wait is
        // skipped and the child ends at once with kChildGaveUp.
        const HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, args[2]);
        const bool released = release && ::WaitForSingleObject(release, kChildPatienceMs) == WAIT_OBJECT_0;
        ::ExitProcess(released ? static_cast<UINT>(std::stoul(args[3])) : kChildGaveUp);
    }
    ::LocalFree(args);
    return false;
}();

// A child of our own, ended by Release() with the exit code given at the start.
class HeldChild {
public:
    // The process id and a counter keep the names of parallel runs and of several children apart:
    // the second child of process 1234 waits for "QuillonPlatformChild-1234-2".
    explicit HeldChild(DWORD exitCode) {
        static int counter = 0;
        const std::wstring name =
            L"QuillonPlatformChild-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
        // Has to exist before the child starts, or the child would find no event and give up. It
        // is a manual-reset event, so once set it stays set: Release() may come before the child
        // begins to wait, and may be called more than once.
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, name.c_str());
        process_ =
            std::make_unique<Process>(Process::Start(L"\"" + quillon::platform::ModulePath().wstring() + L"\" " +
                                                     kChildSwitch + L" " + name + L" " + std::to_wstring(exitCode)));
    }
    // Releasing here keeps a test that stops early from leaving a child waiting for 30 seconds. A
    // child that has not opened the event yet may find it gone and give up, which ends it as well.
    // The destructor does not itself wait for that end.
    ~HeldChild() {
        Release();
        ::CloseHandle(release_);
    }
    void Release() const { ::SetEvent(release_); }
    Process& Get() const { return *process_; }

private:
    HANDLE release_ = nullptr;
    std::unique_ptr<Process> process_;
};

// A message-only window that hands each message to the test's handler and keeps a log of what happened.
class ProbeWindow {
public:
    static constexpr UINT kPing = WM_APP + 1;
    static constexpr UINT kPong = WM_APP + 2;

    // The class stays registered after the first window, so later registrations fail and the
    // result is ignored: creation finds the class by name. The last argument carries this object
    // to Procedure.
    ProbeWindow() {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = &ProbeWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"QuillonPlatformProbe";
        ::RegisterClassW(&windowClass);
        window_ = ::CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, this);
    }
    ~ProbeWindow() { ::DestroyWindow(window_); }

    HWND Handle() const { return window_; }
    std::function<void(UINT)> onMessage;
    std::vector<std::string> log;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Creation passes the object's pointer in this message. Kept as user data, it lets later
        // calls find their object; messages that arrive earlier see a null pointer and take the
        // default path. WM_NCCREATE goes on to DefWindowProcW too, whose answer lets creation
        // continue.
        if (message == WM_NCCREATE) {
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        }
        auto* self = reinterpret_cast<ProbeWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && (message == kPing || message == kPong || message == WM_TIMER)) {
            if (self->onMessage) self->onMessage(message);
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
};

// Takes a WM_QUIT out of the queue, so that no test leaves one behind for the next.
std::optional<WPARAM> TakeQuit() {
    MSG msg;
    // The filter admits WM_QUIT alone and PM_REMOVE clears it, so a second call finds nothing
    // unless another quit was posted.
    if (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) return msg.wParam;
    return std::nullopt;
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

TEST(Process, RunsInTheGivenFolder) {
    ScratchFolder folder;
    const std::filesystem::path runFolder = folder / L"dossier de travail";
    std::filesystem::create_directory(runFolder);

    // "cd" without an argument prints the current folder. The output file has a relative name, so
    // it lands in the run folder as well.
    EXPECT_EQ(Process::Start(L"cmd.exe /c cd > out.txt", runFolder).Wait(), 0u);

    std::string printed = quillon::platform::ReadFileBytes(runFolder / L"out.txt");
    while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.pop_back();
    // The bytes are widened one by one, which is right for ASCII only, so the scratch path has to
    // be ASCII. Case is levelled because Windows folder names ignore it.
    EXPECT_EQ(Lower(std::wstring(printed.begin(), printed.end())), Lower(runFolder.wstring()));
}

TEST(Process, ReturnsTheExitCode) {
    const struct {
        const char* label;
        const wchar_t* commandLine;
        std::optional<WORD> show;
        DWORD exitCode;
    } cases[] = {
        {"plain", L"cmd.exe /c exit 7", std::nullopt, 7},
        {"hidden", L"cmd.exe /c exit 3", SW_HIDE, 3},
        {"success", L"cmd.exe /c exit 0", SW_SHOWNORMAL, 0},
    };
    for (const auto& c : cases) {
        const Process process = Process::Start(c.commandLine, {}, c.show);
        EXPECT_EQ(process.Wait(), c.exitCode) << c.label;
        EXPECT_TRUE(process.HasEnded()) << c.label;
        EXPECT_EQ(process.ExitCode(), c.exitCode) << c.label;
    }
    EXPECT_EQ(Process::Start(L"cmd.exe /c exit 7").WaitPumpingMessages(), 7u) << "pumped";
}

TEST(Process, AProgramThatCannotStartThrowsWithTheSystemsCode) {
    ScratchFolder folder;
    try {
        Process::Start(L"quillon-no-such-program.exe");
        ADD_FAILURE() << "started";
    } catch (const SystemError& error) {
        EXPECT_EQ(error.Operation(), "CreateProcessW");
        EXPECT_EQ(error.Code(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << error.what();
    }
    EXPECT_THROW(Process::Start(L"cmd.exe /c exit 0", folder / L"absent"), SystemError) << "missing folder";
}

TEST(Process, APumpedWaitDispatchesMessagesPostedFromAnotherThread) {
    ProbeWindow window;
    HeldChild child(5);
    window.onMessage = [&](UINT message) {
        window.log.push_back(message == ProbeWindow::kPing ? "ping" : "other");
        child.Release();
    };
    // The delay gives the wait time to start, so the message has to wake it and is not simply
    // found in the queue.
    std::thread poster([&] {
        ::Sleep(100);
        ::PostMessageW(window.Handle(), ProbeWindow::kPing, 0, 0);
    });
    const DWORD exitCode = child.Get().WaitPumpingMessages();
    // Destroying a thread that can still be joined terminates the program, so the join comes
    // before anything else can end the test.
    poster.join();
    EXPECT_EQ(exitCode, 5u) << "99: the child was never released";
    EXPECT_EQ(window.log, std::vector<std::string>{"ping"});
}

TEST(Process, APumpedWaitAnswersMessagesSentFromAnotherThread) {
    ProbeWindow window;
    HeldChild child(5);
    window.onMessage = [&](UINT) { child.Release(); };
    LRESULT answered = 0;
    std::thread sender([&] {
        DWORD_PTR result = 0;
        // A message sent across threads is handled only when the receiving thread looks for
        // messages, so this call blocks until the wait does. On a timeout it returns 0.
        answered = ::SendMessageTimeoutW(window.Handle(), ProbeWindow::kPing, 0, 0, SMTO_NORMAL, 20000, &result);
    });
    const DWORD exitCode = child.Get().WaitPumpingMessages();
    // The join also makes the sender's write to answered complete and visible before it is
    // checked.
    sender.join();
    EXPECT_EQ(exitCode, 5u);
    EXPECT_NE(answered, 0) << "the sent message timed out";
}

TEST(Process, APumpedWaitRunsTimers) {
    ProbeWindow window;
    HeldChild child(5);
    window.onMessage = [&](UINT message) {
        // The child may need more than 50 ms to end after its release. Killing the timer at the
        // first tick keeps a second one out of the log.
        if (message != WM_TIMER) return;
        ::KillTimer(window.Handle(), 1);
        window.log.push_back("timer");
        child.Release();
    };
    ::SetTimer(window.Handle(), 1, 50, nullptr);
    EXPECT_EQ(child.Get().WaitPumpingMessages(), 5u);
    EXPECT_EQ(window.log, std::vector<std::string>{"timer"});
}

TEST(Process, TheFilterSeesMessagesFirstAndMaySwallowThem) {
    ProbeWindow window;
    HeldChild child(5);
    window.onMessage = [&](UINT message) {
        window.log.push_back(message == ProbeWindow::kPing ? "ping dispatched" : "pong dispatched");
        child.Release();
    };
    ::PostMessageW(window.Handle(), ProbeWindow::kPing, 0, 0);
    ::PostMessageW(window.Handle(), ProbeWindow::kPong, 0, 0);
    // Returning true keeps the message from being dispatched. Ping therefore never reaches the
    // handler, and only pong, posted after it, releases the child.
    const DWORD exitCode = child.Get().WaitPumpingMessages([&](MSG& msg) {
        if (msg.hwnd != window.Handle() || msg.message != ProbeWindow::kPing) return false;
        window.log.push_back("ping filtered");
        return true;
    });
    EXPECT_EQ(exitCode, 5u);
    EXPECT_EQ(window.log, (std::vector<std::string>{"ping filtered", "pong dispatched"}));
}

// A handler that runs while one wait is pumping starts a second process and waits for it: the inner wait keeps
// dispatching, returns first, and the outer one then goes on to the end of its own process.
TEST(Process, WaitsNest) {
    ProbeWindow window;
    HeldChild outer(5);
    // Declared outside the handler because the pong call, which runs nested inside inner's own
    // wait, has to reach it to end that wait.
    std::unique_ptr<HeldChild> inner;
    window.onMessage = [&](UINT message) {
        if (message == ProbeWindow::kPing) {
            window.log.push_back("outer wait dispatched ping");
            inner = std::make_unique<HeldChild>(4);
            ::PostMessageW(window.Handle(), ProbeWindow::kPong, 0, 0);
            const DWORD innerCode = inner->Get().WaitPumpingMessages();
            window.log.push_back("inner wait returned " + std::to_string(innerCode));
            EXPECT_FALSE(outer.Get().HasEnded());
            outer.Release();
        } else if (message == ProbeWindow::kPong) {
            window.log.push_back("inner wait dispatched pong");
            inner->Release();
        }
    };
    ::PostMessageW(window.Handle(), ProbeWindow::kPing, 0, 0);
    EXPECT_EQ(outer.Get().WaitPumpingMessages(), 5u);
    EXPECT_EQ(window.log, (std::vector<std::string>{"outer wait dispatched ping", "inner wait dispatched pong",
                                                    "inner wait returned 4"}));
}

// A close asked for during a run (WM_QUIT) must not end the wait early, nor be lost: the message loop outside
// the wait gets it once the process has ended.
TEST(Process, AQuitDuringAWaitIsKeptForTheLoopOutside) {
    ProbeWindow window;
    HeldChild child(5);
    std::thread releaser;
    // The quit is posted from inside the wait, and the child is held for another 200 ms, so the
    // wait meets the quit while its process is still running.
    window.onMessage = [&](UINT) {
        ::PostQuitMessage(42);
        releaser = std::thread([&] {
            ::Sleep(200);
            child.Release();
        });
    };
    ::PostMessageW(window.Handle(), ProbeWindow::kPing, 0, 0);
    EXPECT_EQ(child.Get().WaitPumpingMessages(), 5u) << "the wait ended before its process";
    releaser.join();
    EXPECT_EQ(TakeQuit(), WPARAM{42});
}

TEST(Process, AQuitDuringNestedWaitsReachesTheOutermostLoop) {
    ProbeWindow window;
    HeldChild outer(5);
    window.onMessage = [&](UINT) {
        // The quit is already pending when the inner wait begins, so it has to pass through both
        // waits. Losing it in either would fail the first TakeQuit below, and handing it on twice
        // would fail the second.
        HeldChild inner(4);
        ::PostQuitMessage(7);
        std::thread releaser([&] {
            ::Sleep(200);
            inner.Release();
        });
        EXPECT_EQ(inner.Get().WaitPumpingMessages(), 4u);
        releaser.join();
        outer.Release();
    };
    ::PostMessageW(window.Handle(), ProbeWindow::kPing, 0, 0);
    EXPECT_EQ(outer.Get().WaitPumpingMessages(), 5u);
    EXPECT_EQ(TakeQuit(), WPARAM{7});
    EXPECT_EQ(TakeQuit(), std::nullopt) << "posted once, seen once";
}

TEST(Process, ExistsWhileRunningAndNotOnceEnded) {
    EXPECT_TRUE(ProcessExists(::GetCurrentProcessId()));
    DWORD id = 0;
    {
        HeldChild child(0);
        id = child.Get().Id();
        EXPECT_TRUE(ProcessExists(id));
        child.Release();
        // An ended process can still be opened by its id while a handle to it is open, so opening
        // it proves nothing about whether it runs.
        child.Get().Wait();
        // Our handle still keeps the process object; the process list no longer shows it.
        EXPECT_FALSE(ProcessExists(id)) << "with its handle still open";
    }
    EXPECT_FALSE(ProcessExists(id)) << "with its handle closed";
}

}  // namespace
