#pragma once
// The HTTP GET of the manifest through WinINet on a worker thread, so that the window keeps answering while the
// server takes its time. The answer's body goes to one file and its header to another; redirections are followed.
// When the request ends, the window is told by a posted message and reads the outcome here. Abort closes the
// request's handles and does not wait long: a worker still held by a silent server ends on its own later, touching
// nothing but its shared state.

#include <windows.h>

#include <filesystem>
#include <memory>
#include <string>

namespace quillon::updater {

enum class RequestOutcome {
    Pending,
    Stored,       // a success status; the body is in its file
    ErrorStatus,  // the server answered 400 or above
    Failed,       // no connection, an answer that is neither success nor error, a body too large to be a manifest
};

class ManifestRequest {
public:
    ManifestRequest() = default;
    ManifestRequest(const ManifestRequest&) = delete;
    ManifestRequest& operator=(const ManifestRequest&) = delete;
    ~ManifestRequest();

    // Starts the GET; `notify` receives `message` once the outcome is known, unless the request was aborted.
    void Start(const std::wstring& url,
               const std::filesystem::path& bodyFile,
               const std::filesystem::path& headerFile,
               HWND notify,
               UINT message);
    RequestOutcome Outcome() const;
    // The status code the server answered with; 0 without an answer.
    DWORD Status() const;
    // Closes the connection and waits a moment for the worker; a worker stuck in the network is left to end on
    // its own, it touches nothing outside its shared state any more.
    void Abort();

    struct State;

private:
    std::shared_ptr<State> state_;
    HANDLE thread_ = nullptr;
};

}  // namespace quillon::updater
