#pragma once
// Fetches one address into a file on a worker thread through WinINet, so that the window waiting for it keeps
// its messages flowing. The window hears of the transfer through one posted message: wParam is the event,
// lParam 1 or 0 for the end (whether the file holds the whole body). Destroying the fetch abandons a transfer
// still running without waiting for it: a server that stalls cannot hold the window. The abandoned worker stops
// as soon as the network lets it, removes its file and keeps the library loaded until then.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace quillon::sharedlib {

class KyrHttpFetch {
public:
    enum Event : WPARAM { kConnected = 0, kPacket = 1, kDisconnected = 2, kFinished = 3 };
    // A version file is a few lines; anything larger is not one.
    static constexpr std::uint32_t kMaxBytes = 1024 * 1024;

    // Started() is false when no worker could be started; no message comes then.
    KyrHttpFetch(HWND window, UINT message, std::wstring address, std::wstring filePath);
    KyrHttpFetch(const KyrHttpFetch&) = delete;
    KyrHttpFetch& operator=(const KyrHttpFetch&) = delete;
    ~KyrHttpFetch();

    bool Started() const { return started_; }
    // The size the server announced (0 when it gave none) and the bytes written so far.
    std::uint32_t Total() const;
    std::uint32_t Received() const;

    struct Transfer;

private:
    std::shared_ptr<Transfer> transfer_;
    bool started_ = false;
};

}  // namespace quillon::sharedlib
