#pragma once
// A memory bitmap the size of a window's client area: controls draw into it and copy it to the screen in one
// step, so nothing flickers.

#include <windows.h>

#include "platform/unique_handle.h"

namespace quillon::uikit {

class OffscreenCanvas {
public:
    OffscreenCanvas(HDC target, int width, int height)
        : target_(target),
          width_(width),
          height_(height),
          dc_(::CreateCompatibleDC(target)),
          bitmap_(::CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1)),
          previous_(::SelectObject(dc_, bitmap_.get())) {}
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;
    ~OffscreenCanvas() {
        ::SelectObject(dc_, previous_);
        ::DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }

    void CopyToTarget() const { ::BitBlt(target_, 0, 0, width_, height_, dc_, 0, 0, SRCCOPY); }

private:
    HDC target_;
    int width_;
    int height_;
    HDC dc_;
    platform::BitmapHandle bitmap_;
    HGDIOBJ previous_;
};

}  // namespace quillon::uikit
