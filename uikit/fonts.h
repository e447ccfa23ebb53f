#pragma once
// Fonts the windows derive or name: a bolder copy of a font, a face at a point size.

#include <windows.h>

#include "platform/unique_handle.h"

namespace quillon::uikit {

// `font` with the given weight; empty when `font` is null or not a font.
platform::FontHandle WithWeight(HFONT font, int weight);
// The font a window (a dialog, a control) draws with, with the given weight.
platform::FontHandle WindowFontWithWeight(HWND window, int weight);
// The font a window draws with, `pixelHeight` pixels high (character height) and with the given weight.
platform::FontHandle WindowFontWithHeight(HWND window, int pixelHeight, int weight);
// `face` at `points` on the screen's resolution; empty when the system refuses it.
platform::FontHandle PointFont(const wchar_t* face, int points, int weight = FW_NORMAL);

}  // namespace quillon::uikit
