#include "app/toolbar_images.h"

#include <cstdint>
#include <vector>

#include "app/core/toolbar_art.h"

namespace quillon::app {
namespace {

// All pictures side by side in one 32-bit strip with its mask (a set bit is transparent), then cut into a list.
// The colour bits hold alpha too: lists that draw with alpha use it, older ones use the mask; both agree.
ImageListHandle BuildList(bool greyed) {
    const std::span<const ToolbarPicture> pictures = ToolbarPictures();
    const int count = static_cast<int>(pictures.size());
    const int width = count * kToolbarPictureSize;
    const int height = kToolbarPictureSize;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first, as the art is written
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const platform::BitmapHandle colour(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!colour || bits == nullptr)
        return {};
    auto* const strip = static_cast<std::uint32_t*>(bits);
    const int maskStride = (width + 15) / 16 * 2;  // monochrome rows are WORD-aligned
    std::vector<BYTE> maskBits(static_cast<std::size_t>(maskStride * height), 0);

    for (int index = 0; index < count; ++index) {
        std::vector<std::uint32_t> pixels = DecodeToolbarPicture(pictures[static_cast<std::size_t>(index)]);
        if (greyed)
            pixels = GreyedToolbarPixels(pixels);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < kToolbarPictureSize; ++x) {
                const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * kToolbarPictureSize + x)];
                const int column = index * kToolbarPictureSize + x;
                strip[y * width + column] = pixel;
                if ((pixel >> 24) == 0)
                    maskBits[static_cast<std::size_t>(y * maskStride + column / 8)] |=
                        static_cast<BYTE>(0x80 >> (column % 8));
            }
        }
    }
    const platform::BitmapHandle mask(::CreateBitmap(width, height, 1, 1, maskBits.data()));
    if (!mask)
        return {};

    ImageListHandle list(
        ::ImageList_Create(kToolbarPictureSize, kToolbarPictureSize, ILC_COLOR32 | ILC_MASK, count, 0));
    // The list copies both bitmaps; ours go when this returns.
    if (!list || ::ImageList_Add(list.get(), colour.get(), mask.get()) < 0)
        return {};
    return list;
}

}  // namespace

bool ToolbarImages::Create() {
    normal_ = BuildList(false);
    disabled_ = BuildList(true);
    return normal_ && disabled_;
}

void ToolbarImages::AttachTo(HWND toolbar) const {
    ::SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(normal_.get()));
    ::SendMessageW(toolbar, TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(disabled_.get()));
}

void ToolbarImages::DetachFrom(HWND toolbar) {
    ::SendMessageW(toolbar, TB_SETIMAGELIST, 0, 0);
    ::SendMessageW(toolbar, TB_SETDISABLEDIMAGELIST, 0, 0);
}

}  // namespace quillon::app
