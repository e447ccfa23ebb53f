// The update wizard as a foreign program runs it: DownLoadNewVersion found by name, the program's own version
// resource (kyr_test_host.rc: Quillon 6.2, file version 6.2.0.2) against version files read from disk or served
// over HTTP by a socket of the test, and the wizard driven through its buttons.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kyr_test_support.h"

namespace quillon::sharedlib::testing {
namespace {

// Drives a modal wizard from inside its own message loop and compares what it shows and returns
// with fixed texts. RunWizard sets up a WizardDriver, then calls DownLoadNewVersion, which returns
// only when the wizard has closed; meanwhile the driver's timer looks for the open dialog and runs
// the next step once its condition holds. Steps read the page through the control numbers below
// and post button clicks. Version files come from the temporary folder or from TestServer, whose
// thread shares the reply, the first request line and some atomic flags with the test. The driver
// must exist before the call, and its destructor checks that no step was left over.
enum WizardControl : int {
    kHeadLabelId = 101,
    kHeadStaticTextId = 102,
    kHeadImageId = 103,
    kScrollBoxId = 104,
    kBotLabelId = 105,
    kPrevId = 107,
    kNextId = 108,
    kCancelId = 109,
    kProgressBarId = 110,
};

// Passed as the third argument of DownLoadNewVersion and expected back word for word on the pages.
constexpr char kInfoLink[] = "http://www.example.org/quillon";
// Written into each version file by VersionFile, and the address the wizard must return when the
// user accepts a newer version.
constexpr char kDownload[] = "http://127.0.0.1/quillon-6.2.1.exe";

// One connection at a time: reads the request head and answers with the reply set at that moment.
class TestServer {
public:
    // Copied whole for each request, so a reply set while one is being answered only counts for
    // the next.
    struct Reply {
        std::string status = "200 OK";
        std::string body;
        // Announces the body, sends half of it and waits until Release before closing.
        bool stall = false;
    };

    // The worker starts last, once the port is known and the socket listens, so Url and a first
    // connection are good as soon as the constructor returns. After a failed start no thread
    // exists, which the destructor allows for.
    TestServer() {
        // Winsock counts its startups, so two servers alive at once, as in the failed fetch test,
        // each pair their own startup with their own cleanup.
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname then reads back which one it was.
        address.sin_port = 0;
        int length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener_, 4) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ADD_FAILURE() << "test server not started: " << ::WSAGetLastError();
            return;
        }
        port_ = ::ntohs(address.sin_port);
        worker_ = std::thread([this] { Serve(); });
    }
    // The order matters: the flag ends a stalled reply, closing the listener ends a waiting
    // accept, and only then can the join return. The join comes before the members go, because
    // Serve uses them until its last step.
    ~TestServer() {
        stopping_ = true;
        ::closesocket(listener_);
        if (worker_.joinable())
            worker_.join();
        ::WSACleanup();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void SetReply(Reply reply) {
        const std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    // Stays set for the life of the server: a stalling reply sent after this call is no longer
    // held back.
    void Release() { released_ = true; }
    int Requests() const { return requests_; }
    std::string FirstRequestLine() const {
        const std::lock_guard lock(mutex_);
        return firstLine_;
    }

private:
    // Runs on the worker thread until accept fails, which is how the destructor gets it out of a
    // wait for a connection.
    void Serve() {
        while (!stopping_) {
            const SOCKET client = ::accept(listener_, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            std::string head;
            char buffer[1024];
            // The request may arrive in several pieces, so it is collected until the blank line
            // that ends the head. A client that closes early ends the loop too, and is still
            // answered and counted.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const int read = ::recv(client, buffer, sizeof(buffer), 0);
                if (read <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(read));
            }
            Reply reply;
            {
                // The lock covers only the copying. Held through the send or the stall, it would
                // block SetReply and FirstRequestLine in the test thread.
                const std::lock_guard lock(mutex_);
                reply = reply_;
                // Without a line end find gives npos, and the whole of what was read is kept.
                firstLine_ = head.substr(0, head.find("\r\n"));
            }
            ++requests_;
            const std::size_t announced = reply.stall ? reply.body.size() * 2 : reply.body.size();
            std::string answer = "HTTP/1.0 " + reply.status +
                                 "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(announced) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
            ::send(client, answer.data(), static_cast<int>(answer.size()), 0);
            // Waits in short sleeps so that either Release or the destructor can end it; otherwise
            // the join would hang.
            while (reply.stall && !released_ && !stopping_)
                ::Sleep(10);
            ::shutdown(client, SD_BOTH);
            ::closesocket(client);
        }
    }

    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::thread worker_;
    // This flag and the two after it are atomic because the test thread and the worker use them
    // without the mutex.
    std::atomic<bool> stopping_{false};
    std::atomic<bool> released_{false};
    std::atomic<int> requests_{0};
    // Guards reply_ and firstLine_. Mutable so that the const FirstRequestLine can lock it.
    mutable std::mutex mutex_;
    Reply reply_;
    std::string firstLine_;
};

// Acts on the wizard each time it is ready for the next step: a step waits, with the modal loop running, until
// its condition holds on the open wizard. A wizard still open when the time allowed is over fails the test.
class WizardDriver : private uikit::Window {
public:
    // The condition is asked again on every tick until it holds, so it should only look at the
    // wizard; the action runs once. The text names the step in failure messages.
    struct Step {
        const char* what;
        std::function<bool(HWND)> ready;
        std::function<void(HWND)> act;
    };

    // A message-only window is enough, since it still receives timer messages. They are dispatched
    // by whatever loop runs on this thread, here the wizard's own modal one.
    explicit WizardDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        RegisterWindowClass(kClassName);
        uikit::WindowCreation creation;
        creation.className = kClassName;
        creation.style = 0;
        creation.parent = HWND_MESSAGE;
        if (Create(creation))
            ::SetTimer(Handle(), 1, 40, nullptr);
        else
            ADD_FAILURE() << "wizard driver window not created";
    }
    ~WizardDriver() override {
        if (Handle() != nullptr)
            ::KillTimer(Handle(), 1);
        // Fails when the wizard closed with steps still to run. The steps hold the expectations,
        // so a wizard that ended early would otherwise pass without having been checked.
        EXPECT_EQ(next_, steps_.size()) << "wizard closed before: "
                                        << (next_ < steps_.size() ? steps_[next_].what : "");
    }

private:
    static constexpr wchar_t kClassName[] = L"QuillonTestWizardDriver";

    bool OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message != WM_TIMER)
            return false;
        result = 0;
        // Null while no dialog is open; such ticks still count against the time allowed.
        const HWND dialog = wine_test::FindOpenDialog();
        // Counted for the whole wizard, not for each step. Ending the dialog here lets the blocked
        // library call return, so the test fails instead of hanging.
        if (--ticksLeft_ <= 0) {
            ::KillTimer(Handle(), 1);
            ADD_FAILURE() << "wizard still open, waiting for: " << (next_ < steps_.size() ? steps_[next_].what : "");
            if (dialog != nullptr)
                ::EndDialog(dialog, IDCANCEL);
            return true;
        }
        if (dialog != nullptr && next_ < steps_.size() && steps_[next_].ready(dialog)) {
            // Moves on before the action runs: if the action itself dispatches messages, a timer
            // tick among them finds the next step and does not run this one twice.
            const Step& step = steps_[next_++];
            step.act(dialog);
        }
        return true;
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // 500 ticks of 40 ms give a wizard about 20 seconds.
    int ticksLeft_ = 500;
};

// The text is held by a link label inside the scroll box, not by a direct child of the dialog.
std::wstring PageText(HWND dialog) {
    return TextOf(ChildOfClass(::GetDlgItem(dialog, kScrollBoxId), L"QuillonLinkLabel"));
}

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// Posted, not sent: the step returns to the timer handler first, and the button acts when the
// modal loop takes the message. A click that closes the wizard therefore does not do so in the
// middle of a step.
void Click(HWND dialog, int id) {
    ::PostMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Ends with the opening quote of the version, so it matches whatever version number follows.
const std::wstring kPage3Mark = L"La version en ligne de Quillon est : '";
const std::wstring kFailureMark = L"n'ont pas pu être obtenues";

// Waits for the button as well as the text, because the steps that follow mostly press next.
bool OnFirstPage(HWND dialog) {
    return Contains(PageText(dialog), L"Bienvenue") && Enabled(dialog, kNextId);
}
// Asks for no button: next is enabled only for a newer version, and the steps check that
// themselves.
bool OnResultPage(HWND dialog) {
    return Contains(PageText(dialog), kPage3Mark);
}
// Back must be enabled already, since the retry goes through it.
bool OnFailurePage(HWND dialog) {
    return Contains(PageText(dialog), kFailureMark) && Enabled(dialog, kPrevId);
}

std::string VersionFile(const std::string& section, const std::string& fullVersion) {
    return "[" + section + "]\r\nVersion=" + fullVersion.substr(0, 5) + "\r\nFullVersion=" + fullVersion +
           "\r\nDownLoad=" + kDownload + "\r\n";
}

// GetTempPath ends its result with a backslash, so callers append the file name directly.
std::string TempFolder() {
    char folder[MAX_PATH + 1] = {};
    ::GetTempPathA(MAX_PATH + 1, folder);
    return folder;
}

// Counts every matching file in the folder, including any left by something else, so the tests
// compare the number before and after and do not expect zero.
int TemporaryCopies() {
    int count = 0;
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((TempFolder() + "Kyr*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    do {
        ++count;
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return count;
}

// Turns a null result into text, so that it can be compared and printed like any other; building a
// std::string from null is not allowed.
std::string Result(const char* address) {
    return address != nullptr ? address : "(null)";
}

// The steps run inside the library call on this same thread, so they may capture the test's locals
// by reference. The result is copied into a string before the driver's destructor makes its final
// check.
std::string RunWizard(const std::string& address, std::vector<WizardDriver::Step> steps) {
    // ASSERT_NE returns without a value and cannot be used in a function that returns a string,
    // hence the expectation followed by a plain test.
    EXPECT_NE(Library().DownLoadNewVersion, nullptr);
    if (Library().DownLoadNewVersion == nullptr)
        return "(missing)";
    WizardDriver driver(std::move(steps));
    return Result(Library().DownLoadNewVersion(nullptr, address.c_str(), kInfoLink));
}

TEST(KyrUpdateWizard, FirstPageNamesTheHostFromItsVersionResource) {
    const std::string result = RunWizard(
        "http://127.0.0.1:9/inutilise.ini",
        {{"first page", OnFirstPage, [](HWND dialog) {
              EXPECT_EQ(TextOf(dialog), L"Assistant de mise à jour");
              RECT client{};
              ::GetClientRect(dialog, &client);
              EXPECT_EQ(client.right, 497);
              EXPECT_EQ(client.bottom, 348);
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kHeadLabelId)), L"Quillon");
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kHeadStaticTextId)),
                        L"L'assistant de mise à jour va vous guider à travers les étapes du processus de mise à jour "
                        L"de Quillon.");
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kBotLabelId)), L"Mise à jour de Quillon.");
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kPrevId)), L"< &Précédent");
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kNextId)), L"&Suivant >");
              EXPECT_EQ(TextOf(::GetDlgItem(dialog, kCancelId)), L"&Annuler");
              EXPECT_FALSE(Enabled(dialog, kPrevId));
              EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kHeadImageId)));
              // The progress bar is a child of the scroll box, so it takes two lookups to reach
              // it.
              EXPECT_FALSE(IsShown(::GetDlgItem(::GetDlgItem(dialog, kScrollBoxId), kProgressBarId)));
              // The shipped texts, with the tags of the first page filled.
              const std::wstring text = PageText(dialog);
              EXPECT_TRUE(Contains(text, L"Bienvenue dans l'assistant de mise à jour de Quillon.")) << text;
              EXPECT_TRUE(Contains(text, L"Version installée :\r\n6.2 (6.2.0.2).")) << text;
              EXPECT_TRUE(Contains(text, L"Informations : http://www.example.org/quillon")) << text;
              // Escape must end the wizard with a null result. If it did nothing, the driver would
              // run out of time and report the failure.
              PressKey(dialog, VK_ESCAPE);
          }}});
    EXPECT_EQ(result, "(null)");
}

TEST(KyrUpdateWizard, LocalVersionFilesAreReadAndComparedWithTheHost) {
    struct Case {
        const char* label;
        std::string file;
        bool newer;
        const wchar_t* online;
    } const cases[] = {
        {"newer", VersionFile("Quillon", "6.2.1.0"), true, L"'6.2.1 (6.2.1.0)'."},
        {"same", VersionFile("Quillon", "6.2.0.2"), false, L"'6.2.0 (6.2.0.2)'."},
        {"older", VersionFile("quillon", "6.1.9.9"), false, L"'6.1.9 (6.1.9.9)'."},
        {"another product", VersionFile("Autre", "9.0.0.0"), false, L"'0.0 (0.0.0.0)'."},
    };
    const std::string path = TempFolder() + "kyr_version_locale.ini";
    for (const Case& c : cases) {
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            // The size is passed and the mode is binary, so the line ends reach the disk exactly
            // as VersionFile wrote them.
            std::fwrite(c.file.data(), 1, c.file.size(), file);
            std::fclose(file);
        }
        const std::string result = RunWizard(
            path, {{"first page", OnFirstPage, [](HWND dialog) { Click(dialog, kNextId); }},
                   {"result page", OnResultPage, [&](HWND dialog) {
                        const std::wstring text = PageText(dialog);
                        EXPECT_TRUE(Contains(text,
                                             L"La version actuellement installée sur votre système est '6.2 "
                                             L"(6.2.0.2).'.\r\nLa version en ligne de Quillon est : " +
                                                 std::wstring(c.online)))
                            << c.label << ": " << text;
                        EXPECT_TRUE(Contains(text, L"Informations : http://www.example.org/quillon")) << c.label;
                        // Back stays disabled on the result page whatever the outcome; on the
                        // failure page it is enabled.
                        EXPECT_FALSE(Enabled(dialog, kPrevId)) << c.label;
                        EXPECT_EQ(Enabled(dialog, kNextId), c.newer) << c.label;
                        EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kHeadImageId))) << c.label;
                        if (c.newer) {
                            EXPECT_TRUE(Contains(text,
                                                 L"Une nouvelle version est disponible en téléchargement. Il "
                                                 L"est recommandé de procéder à son téléchargement et de "
                                                 L"mettre à jour Quillon."))
                                << c.label;
                            EXPECT_EQ(TextOf(::GetDlgItem(dialog, kCancelId)), L"&Annuler");
                            Click(dialog, kNextId);
                        } else {
                            EXPECT_TRUE(Contains(text,
                                                 L"La version en ligne n'a pas été mise à jour. Il n'est pas "
                                                 L"nécéssaire de la télécharger."))
                                << c.label;
                            EXPECT_EQ(TextOf(::GetDlgItem(dialog, kCancelId)), L"&Fermer") << c.label;
                            // Enter presses nothing while next is disabled.
                            PressKey(dialog, VK_RETURN);
                            Click(dialog, kCancelId);
                        }
                    }}});
        EXPECT_EQ(result, c.newer ? kDownload : "(null)") << c.label;
    }
    // The caller's own file is read, never removed.
    EXPECT_EQ(::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES, true);
    ::DeleteFileA(path.c_str());
}

TEST(KyrUpdateWizard, WebVersionFileIsFetchedAndItsCopyRemoved) {
    TestServer server;
    server.SetReply({"200 OK", VersionFile("Quillon", "6.2.1.0"), false});
    // Taken before the wizard runs, as the base for the check at the end that the downloaded copy
    // is gone.
    const int copiesBefore = TemporaryCopies();
    const std::string result =
        RunWizard(server.Url("/quillon/version.ini"),
                  {{"first page", OnFirstPage, [](HWND dialog) { Click(dialog, kNextId); }},
                   {"result page", OnResultPage, [](HWND dialog) {
                        EXPECT_TRUE(Contains(PageText(dialog), L"'6.2.1 (6.2.1.0)'.")) << PageText(dialog);
                        EXPECT_FALSE(IsShown(::GetDlgItem(::GetDlgItem(dialog, kScrollBoxId), kProgressBarId)));
                        Click(dialog, kNextId);
                    }}});
    EXPECT_EQ(result, kDownload);
    EXPECT_EQ(server.Requests(), 1);
    // rfind from position 0 tests for a prefix, and the prefix stops before the minor HTTP
    // version, so 1.0 and 1.1 both pass.
    EXPECT_EQ(server.FirstRequestLine().rfind("GET /quillon/version.ini HTTP/1.", 0), 0u) << server.FirstRequestLine();
    EXPECT_EQ(TemporaryCopies(), copiesBefore);
}

TEST(KyrUpdateWizard, AFailedFetchShowsTheFailurePageAndBackRetries) {
    TestServer server;
    // An error status must lead to the failure page. That differs from a file that is read but
    // lacks the product's section, which reaches the result page as version 0.0.
    server.SetReply({"404 Not Found", "absent", false});
    const std::string result = RunWizard(server.Url("/version.ini"),
                                         {{"first page", OnFirstPage, [](HWND dialog) { Click(dialog, kNextId); }},
                                          {"failure page", OnFailurePage,
                                           [&](HWND dialog) {
                                               EXPECT_FALSE(Enabled(dialog, kNextId));
                                               EXPECT_TRUE(IsShown(::GetDlgItem(dialog, kHeadImageId)));
                                               // The new reply is in place before back is clicked,
                                               // so the second request is sure to receive it. Back
                                               // goes straight to a new fetch: the next step waits
                                               // for the result page without pressing next again.
                                               server.SetReply({"200 OK", VersionFile("Quillon", "6.2.0.2"), false});
                                               Click(dialog, kPrevId);
                                           }},
                                          {"result page after the retry", OnResultPage, [](HWND dialog) {
                                               EXPECT_FALSE(Enabled(dialog, kNextId));
                                               Click(dialog, kCancelId);
                                           }}});
    EXPECT_EQ(result, "(null)");
    // One request for the 404 and one for the retry.
    EXPECT_EQ(server.Requests(), 2);

    // Nobody listening at all.
    std::string closedAddress;
    {
        // Lives just long enough to be given a port. Once it is destroyed the address is well
        // formed, but its listener is closed.
        TestServer closed;
        closedAddress = closed.Url("/version.ini");
    }
    EXPECT_EQ(
        RunWizard(closedAddress, {{"first page", OnFirstPage, [](HWND dialog) { Click(dialog, kNextId); }},
                                  {"failure page", OnFailurePage, [](HWND dialog) { Click(dialog, kCancelId); }}}),
        "(null)");
}

// The translation file beside the library moved away for the test's length, put back whatever happens.
class TranslationFileAway {
public:
    // MoveFile does not replace an existing file, so this also fails when the target name is
    // already taken.
    TranslationFileAway() { moved_ = ::MoveFileW(kPath, kAway) != FALSE; }
    // Also runs when an ASSERT leaves the test early. Only a move that succeeded is undone.
    ~TranslationFileAway() {
        if (moved_)
            ::MoveFileW(kAway, kPath);
    }
    bool Moved() const { return moved_; }

private:
    static constexpr const wchar_t* kPath = QUILLON_PROGRAM_FOLDER L"/Translations/FrenchStr.xml";
    static constexpr const wchar_t* kAway = QUILLON_PROGRAM_FOLDER L"/Translations/FrenchStr.xml.absent";
    bool moved_ = false;
};

TEST(KyrUpdateWizard, WithoutTheTranslationFileTheBuiltInTextsStillCompare) {
    // Declared first and so destroyed last, after everything else in the test.
    const TranslationFileAway away;
    ASSERT_TRUE(away.Moved());
    const std::string path = TempFolder() + "kyr_version_sans_traduction.ini";
    const std::string content = VersionFile("Quillon", "6.3.0.0");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    const std::string result = RunWizard(
        path, {{"first page", [](HWND dialog) { return Enabled(dialog, kNextId) && !Enabled(dialog, kPrevId); },
                [](HWND dialog) {
                    EXPECT_TRUE(
                        Contains(PageText(dialog), L"Le fichier de traduction de l'assistant est absent ou incomplet."))
                        << PageText(dialog);
                    Click(dialog, kNextId);
                }},
               {"result page", OnResultPage, [](HWND dialog) {
                    EXPECT_TRUE(Enabled(dialog, kNextId));
                    Click(dialog, kNextId);
                }}});
    EXPECT_EQ(result, kDownload);
    ::DeleteFileA(path.c_str());
}

TEST(KyrUpdateWizard, CancelDuringATransferClosesTheWizard) {
    TestServer server;
    // The last value makes the server stall, which keeps the transfer open while the steps look at
    // the progress bar.
    server.SetReply({"200 OK", VersionFile("Quillon", "6.2.1.0"), true});
    const int copiesBefore = TemporaryCopies();
    const auto progressShown = [](HWND dialog) {
        return IsShown(::GetDlgItem(::GetDlgItem(dialog, kScrollBoxId), kProgressBarId));
    };
    const std::string result =
        RunWizard(server.Url("/version.ini"), {{"first page", OnFirstPage, [](HWND dialog) { Click(dialog, kNextId); }},
                                               {"progress bar during the transfer", progressShown, [](HWND dialog) {
                                                    EXPECT_FALSE(Enabled(dialog, kNextId));
                                                    EXPECT_FALSE(Enabled(dialog, kPrevId));
                                                    EXPECT_FALSE(IsShown(::GetDlgItem(dialog, kHeadImageId)));
                                                    EXPECT_TRUE(Contains(PageText(dialog),
                                                                         L"Recherche de la dernière version sur "
                                                                         L"http://www.example.org/quillon."));
                                                    Click(dialog, kCancelId);
                                                }}});
    // Release has not been called yet, so a wizard that waited for the server before closing could
    // not have got here in time.
    EXPECT_EQ(result, "(null)");
    // The abandoned transfer removes its copy once the server lets it go.
    server.Release();
    // Polls for up to about 5 seconds, as the copy is removed some time after the wizard has
    // returned.
    for (int wait = 0; wait < 500 && TemporaryCopies() != copiesBefore; ++wait)
        ::Sleep(10);
    EXPECT_EQ(TemporaryCopies(), copiesBefore);
}

}  // namespace
}  // namespace quillon::sharedlib::testing
