/*
 * Moves text between the editor's code page 1252 strings and the Windows clipboard. Both
 * directions hold the clipboard through a scoped object that closes it on every return path, and
 * each format is written as its own global memory block.
 */
#include "editor/clipboard.h"

#include <cstring>

#include "platform/wide.h"

namespace quillon::editor {
namespace {

// Another program may hold the clipboard for a moment.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        // The clipboard is system-wide, so a failed open is tried again after 10 ms, five attempts
        // in total.
        for (int attempt = 0; attempt < 5 && !open_; ++attempt) {
            open_ = ::OpenClipboard(owner) != FALSE;
            if (!open_)
                ::Sleep(10);
        }
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    ~OpenedClipboard() {
        if (open_)
            ::CloseClipboard();
    }
    bool IsOpen() const { return open_; }

private:
    bool open_ = false;
};

// The memory block becomes the clipboard's once SetClipboardData accepts it.
bool PutBlock(UINT format, const void* data, std::size_t bytes) {
    // SetClipboardData requires movable memory, which is why the block must be locked to be
    // filled.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (block == nullptr)
        return false;
    void* target = ::GlobalLock(block);
    if (target == nullptr) {
        ::GlobalFree(block);
        return false;
    }
    std::memcpy(target, data, bytes);
    ::GlobalUnlock(block);
    if (::SetClipboardData(format, block) == nullptr) {
        ::GlobalFree(block);
        return false;
    }
    return true;
}

}  // namespace

bool PutClipboardText(HWND owner, std::string_view cp1252) {
    OpenedClipboard clipboard(owner);
    // Emptying also makes this owner the clipboard's owner, so it has to come before any block is
    // put.
    if (!clipboard.IsOpen() || !::EmptyClipboard())
        return false;
    // A view need not end in a terminator; the copy supplies the one that size() + 1 includes.
    const std::string ansi(cp1252);
    const std::wstring wide = platform::WidenAnsi(cp1252);
    const bool ansiPut = PutBlock(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    const bool widePut = PutBlock(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return ansiPut && widePut;
}

std::optional<std::string> ClipboardText(HWND owner) {
    if (!::IsClipboardFormatAvailable(CF_UNICODETEXT))
        return std::nullopt;
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return std::nullopt;
    HANDLE block = ::GetClipboardData(CF_UNICODETEXT);
    if (block == nullptr)
        return std::nullopt;
    const auto* wide = static_cast<const wchar_t*>(::GlobalLock(block));
    if (wide == nullptr)
        return std::nullopt;
    // The block may come from another program and lack a terminator, so its size bounds the
    // search.
    const std::size_t capacity = ::GlobalSize(block) / sizeof(wchar_t);
    const std::size_t length = wcsnlen(wide, capacity);
    // The view points into the locked block, so the conversion must finish before the unlock.
    std::string text = platform::NarrowAnsi(std::wstring_view(wide, length));
    ::GlobalUnlock(block);
    return text;
}

bool ClipboardHasText() {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) || ::IsClipboardFormatAvailable(CF_TEXT);
}

}  // namespace quillon::editor
