/*
 * Fetches one address on a worker thread and stores the answer's header and body in files. Start
 * fills a fresh State and gives the worker its own shared reference to it, so the worker can
 * outlast the ManifestRequest. The worker records the outcome and then posts the message, and the
 * window reads the result through Outcome and Status. Abort marks the State and closes the
 * session, and the worker tests that mark under the mutex before it writes a file or posts.
 */
#include "updater/manifest_request.h"

#include <wininet.h>

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/files.h"
#include "updater/core/manifest.h"

namespace quillon::updater {

// The mutex guards session, aborted, outcome and status once the worker runs. The other fields are
// set before the thread starts and only read afterwards, so they need no lock.
struct ManifestRequest::State {
    std::mutex mutex;
    HINTERNET session = nullptr;  // closing it closes the request below it
    bool aborted = false;
    RequestOutcome outcome = RequestOutcome::Pending;
    DWORD status = 0;
    std::wstring url;
    std::filesystem::path bodyFile;
    std::filesystem::path headerFile;
    HWND notify = nullptr;
    UINT message = 0;
};

namespace {

using State = ManifestRequest::State;

// WinINet may keep waiting for a server after its handles are closed; the worker then ends on its own later.
constexpr DWORD kAbortWaitMilliseconds = 500;

// Copying is forbidden because two copies would close the same handle twice.
class InternetHandle {
public:
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    ~InternetHandle() {
        if (handle_ != nullptr)
            ::InternetCloseHandle(handle_);
    }
    HINTERNET get() const { return handle_; }

private:
    HINTERNET handle_;
};

std::string ReadHeader(HINTERNET request) {
    // The first query has no buffer and only reports the size needed; the second fills the string
    // and sets size to the length without the final zero.
    DWORD size = 0;
    ::HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, nullptr, &size, nullptr);
    std::string header(size, '\0');
    if (size == 0 || !::HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, header.data(), &size, nullptr))
        return {};
    header.resize(size);
    return header;
}

// The body, or nothing when it is larger than any manifest or the transfer breaks off.
std::optional<std::string> ReadBody(HINTERNET request) {
    std::string body;
    char buffer[8192];
    for (;;) {
        DWORD read = 0;
        if (!::InternetReadFile(request, buffer, sizeof buffer, &read))
            return std::nullopt;
        // A successful read of zero bytes marks the end of the body.
        if (read == 0)
            return body;
        body.append(buffer, read);
        // Checked after each block, so the body exceeds the limit by at most one buffer before the
        // transfer is given up.
        if (body.size() > kManifestSizeLimit)
            return std::nullopt;
    }
}

RequestOutcome Fetch(State& state, HINTERNET session) {
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                        INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_KEEP_CONNECTION;
    const InternetHandle request(::InternetOpenUrlW(session, state.url.c_str(), nullptr, 0, flags, 0));
    if (request.get() == nullptr)
        return RequestOutcome::Failed;
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!::HttpQueryInfoW(request.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
        return RequestOutcome::Failed;
    const std::string header = ReadHeader(request.get());
    {
        // Test and write share one lock, so Abort either waits for the write to finish or prevents
        // it. Once Abort has returned, the worker starts no more writes.
        const std::lock_guard lock(state.mutex);
        state.status = status;
        if (state.aborted)
            return RequestOutcome::Failed;
        platform::WriteFileBytes(state.headerFile, header);
    }
    // The header is stored by now, even for an error answer. A 404 gives ErrorStatus, a 304 gives
    // Failed, and a 204 goes on and stores an empty body.
    if (status >= 400)
        return RequestOutcome::ErrorStatus;
    if (status < 200 || status >= 300)
        return RequestOutcome::Failed;
    const auto body = ReadBody(request.get());
    if (!body)
        return RequestOutcome::Failed;
    // The transfer ran without the lock so that Abort could get in, which is why the mark is
    // tested again.
    const std::lock_guard lock(state.mutex);
    if (state.aborted)
        return RequestOutcome::Failed;
    platform::WriteFileBytes(state.bodyFile, *body);
    return RequestOutcome::Stored;
}

DWORD WINAPI Work(void* parameter) {
    // Takes over the heap reference made in Start, and keeps the State alive until the thread
    // returns.
    const std::unique_ptr<std::shared_ptr<State>> owned(static_cast<std::shared_ptr<State>*>(parameter));
    State& state = **owned;
    HINTERNET session = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        // Null if Abort came first; opening the address then fails and nothing is posted.
        session = state.session;
    }
    RequestOutcome outcome = RequestOutcome::Failed;
    try {
        outcome = Fetch(state, session);
    } catch (...) {
        outcome = RequestOutcome::Failed;
    }
    // Declared after owned, so the mutex is released before the last reference can destroy it. The
    // outcome is stored before the message goes out, so the window never finds it still pending.
    const std::lock_guard lock(state.mutex);
    state.outcome = outcome;
    if (!state.aborted)
        ::PostMessageW(state.notify, state.message, 0, 0);
    return 0;
}

}  // namespace

ManifestRequest::~ManifestRequest() {
    Abort();
}

void ManifestRequest::Start(const std::wstring& url,
                            const std::filesystem::path& bodyFile,
                            const std::filesystem::path& headerFile,
                            HWND notify,
                            UINT message) {
    // A new State for each request keeps a late worker of the previous one from changing this
    // one's outcome.
    Abort();
    state_ = std::make_shared<State>();
    state_->url = url;
    state_->bodyFile = bodyFile;
    state_->headerFile = headerFile;
    state_->notify = notify;
    state_->message = message;
    state_->session = ::InternetOpenW(L"Upstride", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    // Failures here are also reported by the posted message, so the caller handles them like a
    // failed transfer.
    if (state_->session == nullptr) {
        state_->outcome = RequestOutcome::Failed;
        ::PostMessageW(notify, message, 0, 0);
        return;
    }
    auto* parameter = new std::shared_ptr<State>(state_);
    thread_ = ::CreateThread(nullptr, 0, &Work, parameter, 0, nullptr);
    if (thread_ == nullptr) {
        // No worker exists to take over the reference, so it is freed here.
        delete parameter;
        state_->outcome = RequestOutcome::Failed;
        ::PostMessageW(notify, message, 0, 0);
    }
}

RequestOutcome ManifestRequest::Outcome() const {
    if (!state_)
        return RequestOutcome::Pending;
    const std::lock_guard lock(state_->mutex);
    return state_->outcome;
}

DWORD ManifestRequest::Status() const {
    if (!state_)
        return 0;
    const std::lock_guard lock(state_->mutex);
    return state_->status;
}

// Can be called repeatedly, since session and thread are cleared once handled. state_ stays, so
// Outcome and Status still answer afterwards.
void ManifestRequest::Abort() {
    if (state_) {
        HINTERNET session = nullptr;
        {
            const std::lock_guard lock(state_->mutex);
            state_->aborted = true;
            session = std::exchange(state_->session, nullptr);
        }
        // Closed outside the lock, because a worker released by the close needs the mutex to
        // finish.
        if (session != nullptr)
            ::InternetCloseHandle(session);
    }
    // Closing the thread handle doesn't end the thread; a worker that outlasts the wait runs on
    // with its own reference to the State.
    if (thread_ != nullptr) {
        ::WaitForSingleObject(thread_, kAbortWaitMilliseconds);
        ::CloseHandle(thread_);
        thread_ = nullptr;
    }
}

}  // namespace quillon::updater
