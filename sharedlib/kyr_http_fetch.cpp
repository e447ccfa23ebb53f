/*
 * Downloads an address into a file on a worker thread and reports through posted messages. The
 * constructor fills a Transfer, opens the WinINet session and starts the worker with its own
 * shared reference; the worker opens the address, checks status and size, copies the body and
 * posts the end. Owner and worker meet only in Transfer: its strings and window are set before the
 * thread starts and then only read, while the counters, the flag and the handles are atomic.
 */
#include "sharedlib/kyr_http_fetch.h"

#include <wininet.h>

#include <atomic>
#include <utility>

#include "platform/unique_handle.h"

namespace quillon::sharedlib {

// Shared by the fetch and its worker: whichever goes last frees it.
struct KyrHttpFetch::Transfer {
    HWND window;
    UINT message;
    std::wstring address;
    std::wstring filePath;
    std::atomic<bool> abandoned{false};
    std::atomic<std::uint32_t> total{0};
    std::atomic<std::uint32_t> received{0};
    // Closed by whichever side takes them first: the owner to cut a transfer short, the worker when done.
    std::atomic<HINTERNET> session{nullptr};
    std::atomic<HINTERNET> request{nullptr};

    // Posting instead of sending means the worker never waits for the window's thread.
    void Post(Event event, LPARAM value = 0) const {
        if (!abandoned)
            ::PostMessageW(window, message, event, value);
    }
    // Both sides may call this, even at once: exchange hands each handle to a single caller, so it
    // is closed once.
    void CloseHandles() {
        if (const HINTERNET handle = request.exchange(nullptr))
            ::InternetCloseHandle(handle);
        if (const HINTERNET handle = session.exchange(nullptr))
            ::InternetCloseHandle(handle);
    }
};

namespace {

constexpr DWORD kConnectTimeoutMs = 15000;
constexpr DWORD kReceiveTimeoutMs = 30000;

using Transfer = KyrHttpFetch::Transfer;

bool IsHttpAddress(const std::wstring& address) {
    return ::_wcsnicmp(address.c_str(), L"http://", 7) == 0 || ::_wcsnicmp(address.c_str(), L"https://", 8) == 0;
}

// True only when the whole body is in the file. The file is created before the network is used, so
// a failure can leave it empty or cut short.
bool Fetch(Transfer& transfer) {
    platform::KernelHandle file(::CreateFileW(transfer.filePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_TEMPORARY, nullptr));
    const HINTERNET session = transfer.session.load();
    if (!file || session == nullptr)
        return false;
    const HINTERNET opened =
        ::InternetOpenUrlW(session, transfer.address.c_str(), nullptr, 0,
                           INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI, 0);
    if (opened == nullptr)
        return false;
    // The handle is published before the flag is tested, while the destructor sets the flag before
    // it takes the handles. Whichever thread is ahead, either the destructor closes this request
    // or the test below sees the flag.
    transfer.request = opened;
    if (transfer.abandoned)
        return false;
    transfer.Post(KyrHttpFetch::kConnected);
    // Posts kDisconnected on every way out from here on, so each kConnected has its counterpart,
    // ahead of the kFinished that Run posts.
    struct Disconnect {
        const Transfer& transfer;
        ~Disconnect() { transfer.Post(KyrHttpFetch::kDisconnected); }
    } disconnect{transfer};

    // Other schemes skip the status and length checks; total then stays 0, as it does for a server
    // that gives no length.
    if (IsHttpAddress(transfer.address)) {
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (!::HttpQueryInfoW(opened, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) ||
            status < 200 || status > 299) {
            return false;
        }
        DWORD length = 0;
        size = sizeof(length);
        if (::HttpQueryInfoW(opened, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr)) {
            if (length > KyrHttpFetch::kMaxBytes)
                return false;
            transfer.total = length;
        }
    }

    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (transfer.abandoned || !::InternetReadFile(opened, buffer, sizeof(buffer), &read))
            return false;
        if (read == 0)
            break;
        // Catches bodies with no announced length or a wrong one. With 1046000 bytes received, a
        // block of 4096 makes 1050096, above 1048576, and is refused before it is written.
        if (transfer.received + read > KyrHttpFetch::kMaxBytes)
            return false;
        DWORD written = 0;
        if (!::WriteFile(file.get(), buffer, read, &written, nullptr) || written != read)
            return false;
        transfer.received += read;
        transfer.Post(KyrHttpFetch::kPacket);
    }
    // Without an announced size the end of the data counts as complete; with one, 900 bytes of
    // 1000 count as a failure.
    return transfer.total == 0 || transfer.received == transfer.total;
}

void Run(Transfer& transfer) {
    bool complete = false;
    // An exception leaving the thread function would end the host process. When Fetch returns, its
    // unshared file handle is closed, so the file can be deleted here or opened by the window on
    // kFinished.
    try {
        complete = Fetch(transfer);
    } catch (...) {
        complete = false;
    }
    transfer.CloseHandles();
    // Nobody will read the file of an abandoned transfer.
    if (transfer.abandoned)
        ::DeleteFileW(transfer.filePath.c_str());
    transfer.Post(KyrHttpFetch::kFinished, complete ? 1 : 0);
}

DWORD WINAPI Worker(void* parameter) {
    HMODULE module = nullptr;
    {
        // Takes over the reference allocated by the constructor. The block must end before the
        // thread does, because FreeLibraryAndExitThread does not return and would skip this
        // destructor.
        const std::unique_ptr<std::shared_ptr<Transfer>> transfer(static_cast<std::shared_ptr<Transfer>*>(parameter));
        // The reference taken by the starter keeps the library's code here until the thread is gone.
        ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(&Worker), &module);
        Run(**transfer);
    }
    ::FreeLibraryAndExitThread(module, 0);
}

}  // namespace

KyrHttpFetch::KyrHttpFetch(HWND window, UINT message, std::wstring address, std::wstring filePath)
    : transfer_(std::make_shared<Transfer>()) {
    transfer_->window = window;
    transfer_->message = message;
    transfer_->address = std::move(address);
    transfer_->filePath = std::move(filePath);
    const HINTERNET session = ::InternetOpenW(L"KyrQl60", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (session == nullptr)
        return;
    DWORD connectTimeout = kConnectTimeoutMs;
    DWORD receiveTimeout = kReceiveTimeoutMs;
    ::InternetSetOptionW(session, INTERNET_OPTION_CONNECT_TIMEOUT, &connectTimeout, sizeof(connectTimeout));
    ::InternetSetOptionW(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveTimeout, sizeof(receiveTimeout));
    transfer_->session = session;

    HMODULE module = nullptr;
    // Counts one more reference on the library before the thread exists; the worker drops it at
    // its end, or the failure branch below does.
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&Worker), &module)) {
        transfer_->CloseHandles();
        return;
    }
    // Owned by the worker once CreateThread succeeds, and by this constructor until then.
    auto* parameter = new std::shared_ptr<Transfer>(transfer_);
    platform::KernelHandle thread(::CreateThread(nullptr, 0, &Worker, parameter, 0, nullptr));
    if (!thread) {
        delete parameter;
        ::FreeLibrary(module);
        transfer_->CloseHandles();
        return;
    }
    started_ = true;
}

KyrHttpFetch::~KyrHttpFetch() {
    if (!started_)
        return;
    // Set before the handles are closed, so that a worker woken by the closing finds the flag,
    // deletes its file and posts nothing.
    transfer_->abandoned = true;
    // Makes a worker waiting on the network fail at once where the system allows it.
    transfer_->CloseHandles();
}

std::uint32_t KyrHttpFetch::Total() const {
    return transfer_->total;
}

std::uint32_t KyrHttpFetch::Received() const {
    return transfer_->received;
}

}  // namespace quillon::sharedlib
