/*
 * Serves canned HTTP answers to the updater under test. The constructor opens a loopback listener
 * and then starts a thread, which accepts a connection, reads the request, records its path, sends
 * the matching answer and closes. The test's thread and the server's thread share the request list
 * under a mutex and an event that holds back slow answers. Stopping depends on order: the event is
 * set and the listener closed before the thread is joined.
 */
#pragma once
// A small HTTP server on 127.0.0.1 for the updater's tests, on a thread of the test program: each path answers
// with its own status, headers and body, one connection at a time. A slow answer waits until the test releases
// it (or the server stops), so that a request can be cancelled while it is pending.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillon::wine_test {

struct HttpAnswer {
    std::string statusLine = "200 OK";
    // Each header line needs its own CRLF, since Answer() joins this text directly to
    // Content-Length, which it computes itself and which does not belong here.
    std::string headers = "Content-Type: text/plain\r\n";
    std::string body;
    bool slow = false;  // held until Release()
};

class HttpTestServer {
public:
    explicit HttpTestServer(std::map<std::string, HttpAnswer> answers) : answers_(std::move(answers)) {
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        // Manual reset, initially not set: after one Release() the event stays set, so later slow
        // answers are no longer held either.
        release_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so test programs running side by side do not
        // collide; getsockname below reads back the chosen port for Url().
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        int length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the listener, event and answers that the thread uses are ready. The
        // socket already listens, so a client may connect as soon as the constructor returns.
        thread_ = std::thread([this] { Serve(); });
    }
    // The thread holds this, so a copy would share its socket and event handles without having a
    // thread of its own.
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;
    ~HttpTestServer() {
        // Frees a thread that is waiting in a slow answer; without it the join could last until
        // that wait times out. Closing the listener then makes accept() fail, which ends Serve().
        Release();
        ::closesocket(listener_);
        // The event and Winsock may be released only after this, because the thread can use both
        // until it ends.
        thread_.join();
        ::CloseHandle(release_);
        ::WSACleanup();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Release() { ::SetEvent(release_); }

    // The paths asked for, in order.
    std::vector<std::string> Requests() const {
        // The server's thread may be appending at this moment; the caller gets a copy that it can
        // read without the lock.
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        for (;;) {
            // Blocks until a client connects, or until the destructor closes the listener and the
            // failure ends the loop.
            const SOCKET connection = ::accept(listener_, nullptr, nullptr);
            if (connection == INVALID_SOCKET)
                return;
            Answer(connection);
            ::shutdown(connection, SD_SEND);
            ::closesocket(connection);
        }
    }

    void Answer(SOCKET connection) {
        std::string request;
        char buffer[2048];
        // TCP may deliver the request in pieces, so reading goes on until the blank line that ends
        // the headers. Zero means that the client closed and a negative value is an error; both
        // leave without recording a path.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0)
                return;
            request.append(buffer, static_cast<std::size_t>(received));
        }
        // For "GET /new.ini HTTP/1.1" the first space is at 3, so the path starts at 4; the next
        // space is at 12, which gives 8 characters, "/new.ini".
        const std::size_t pathStart = request.find(' ') + 1;
        const std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        {
            const std::lock_guard lock(mutex_);
            // Recorded before a slow answer starts to wait, so a test can tell from Requests()
            // that its request has arrived and is pending.
            requests_.push_back(path);
        }
        const auto found = answers_.find(path);
        HttpAnswer answer;
        if (found != answers_.end())
            answer = found->second;
        else
            answer = {"404 Not Found", "Content-Type: text/html\r\n", "<html><body>Introuvable</body></html>"};
        // Waits on the server's single thread, so no other connection is answered meanwhile; after
        // 60 seconds the answer goes out even without a Release().
        if (answer.slow)
            ::WaitForSingleObject(release_, 60000);
        const std::string reply = "HTTP/1.1 " + answer.statusLine + "\r\n" + answer.headers +
                                  "Content-Length: " + std::to_string(answer.body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer.body;
        ::send(connection, reply.data(), static_cast<int>(reply.size()), 0);
    }

    // Filled before the thread starts and not changed afterwards, so Answer() reads it without the
    // lock.
    std::map<std::string, HttpAnswer> answers_;
    SOCKET listener_ = INVALID_SOCKET;
    HANDLE release_ = nullptr;
    unsigned short port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace quillon::wine_test
