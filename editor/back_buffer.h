#pragma once
// The editor's off-screen bitmap, kept from one paint to the next: under Wine, making a bitmap the size of the
// window for every paint costs a millisecond or more.

#include <windows.h>

#include "platform/unique_handle.h"

namespace quillon::editor {

class BackBuffer {
public:
    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer();

    // A memory DC, compatible with the screen, whose bitmap covers at least width x height; it only ever grows.
    HDC Prepare(int width, int height);

private:
    struct MemoryDcTraits {
        static HDC Invalid() { return nullptr; }
        static bool IsValid(HDC dc) { return dc != nullptr; }
        static void Close(HDC dc) { ::DeleteDC(dc); }
    };

    platform::BitmapHandle bitmap_;
    platform::UniqueHandle<HDC, MemoryDcTraits> dc_;
    HGDIOBJ originalBitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace quillon::editor
