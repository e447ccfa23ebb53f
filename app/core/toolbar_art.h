#pragma once
// The toolbar pictures, drawn in source: each is 16 rows of 16 palette keys, so a change to a picture is a
// readable diff. The Win32 side turns them into image lists; the order here is the order of the image list.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quillon::app {

inline constexpr int kToolbarPictureSize = 16;
// The key of a transparent pixel; every other key is in the palette.
inline constexpr char kTransparentKey = '.';

struct ToolbarPaletteColour {
    char key;
    std::uint32_t rgb;  // 0xRRGGBB
};

struct ToolbarPicture {
    std::string_view name;  // the command it shows, e.g. "FileNew"
    std::array<std::string_view, kToolbarPictureSize> rows;
};

std::span<const ToolbarPaletteColour> ToolbarPalette();
// Every picture, in image-list order.
std::span<const ToolbarPicture> ToolbarPictures();
// The image-list index of the picture of the command `name`, -1 when the command has none.
int ToolbarPictureIndex(std::string_view name);

// 16 x 16 pixels, top row first, each 0xAARRGGBB (B, G, R, A in memory, as a 32-bit DIB holds them); a transparent
// pixel is 0, opaque ones have alpha 255. Throws std::invalid_argument for a row that is not 16 keys long or a key
// outside the palette.
std::vector<std::uint32_t> DecodeToolbarPicture(const ToolbarPicture& picture);

// The disabled look of decoded pixels: each opaque pixel turned into a light grey of its brightness, so the
// silhouette stays readable but clearly inactive; transparency is kept.
std::vector<std::uint32_t> GreyedToolbarPixels(std::span<const std::uint32_t> pixels);

}  // namespace quillon::app
