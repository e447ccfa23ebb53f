#pragma once
// An image list owned by its holder.

#include <windows.h>

#include <commctrl.h>

#include "platform/unique_handle.h"

namespace quillon::uikit {

struct ImageListTraits {
    static HIMAGELIST Invalid() { return nullptr; }
    static bool IsValid(HIMAGELIST images) { return images != nullptr; }
    static void Close(HIMAGELIST images) { ::ImageList_Destroy(images); }
};
using ImageListHandle = platform::UniqueHandle<HIMAGELIST, ImageListTraits>;

}  // namespace quillon::uikit
