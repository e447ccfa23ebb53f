/*
 * Puts a string on the clipboard by filling a global memory block first and opening the clipboard
 * only afterwards, so that other programs are locked out briefly. Two scope guards close the
 * clipboard and free the block on every early return.
 */
#include "errorreport/clipboard_text.h"

#include <cstring>

namespace quillon::errorreport {
namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : opened_(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (opened_)
            ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return opened_; }

private:
    bool opened_;
};

// Owns the memory until the clipboard takes it.
class GlobalMemory {
public:
    // SetClipboardData requires movable memory, which is why the block must be locked to get a
    // pointer for writing.
    explicit GlobalMemory(std::size_t bytes) : memory_(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalMemory() {
        if (memory_)
            ::GlobalFree(memory_);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    HGLOBAL get() const { return memory_; }
    void release() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

}  // namespace

bool CopyTextToClipboard(HWND owner, std::wstring_view text) {
    // Counts the terminating null that CF_UNICODETEXT requires: "abc" takes 4 characters, 8 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    GlobalMemory memory(bytes);
    if (!memory.get())
        return false;
    void* destination = ::GlobalLock(memory.get());
    if (!destination)
        return false;
    std::memcpy(destination, text.data(), text.size() * sizeof(wchar_t));
    static_cast<wchar_t*>(destination)[text.size()] = L'\0';
    ::GlobalUnlock(memory.get());

    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return false;
    // On failure the block still belongs to this function, and `memory` frees it; after success
    // freeing it would destroy the clipboard's data.
    if (!::SetClipboardData(CF_UNICODETEXT, memory.get()))
        return false;
    memory.release();  // the clipboard owns it now
    return true;
}

}  // namespace quillon::errorreport
