/*
 * Keeps one memory DC and one bitmap for off-screen drawing, and makes a larger bitmap when a
 * request outgrows the present one.
 */
#include "editor/back_buffer.h"

#include <algorithm>

namespace quillon::editor {

namespace {

struct ScreenDc {
    HDC dc = ::GetDC(nullptr);
    ScreenDc() = default;
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    ~ScreenDc() { ::ReleaseDC(nullptr, dc); }
};

}  // namespace

// The DC's first bitmap goes back in, because a bitmap still selected into a DC cannot be deleted.
BackBuffer::~BackBuffer() {
    if (dc_)
        ::SelectObject(dc_.get(), originalBitmap_);
}

HDC BackBuffer::Prepare(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (dc_ && width <= width_ && height <= height_)
        return dc_.get();
    const ScreenDc screen;
    if (!dc_) {
        dc_.reset(::CreateCompatibleDC(screen.dc));
        if (!dc_)
            return nullptr;
    }
    // Neither side shrinks: 800x600 followed by 500x900 gives 800x900.
    width = std::max(width, width_);
    height = std::max(height, height_);
    platform::BitmapHandle bitmap(::CreateCompatibleBitmap(screen.dc, width, height));
    if (!bitmap)
        return nullptr;
    const HGDIOBJ previous = ::SelectObject(dc_.get(), bitmap.get());
    if (!bitmap_)
        originalBitmap_ = previous;
    // The old bitmap is freed here, once the new one has replaced it in the DC.
    bitmap_ = std::move(bitmap);
    width_ = width;
    height_ = height;
    return dc_.get();
}

}  // namespace quillon::editor
