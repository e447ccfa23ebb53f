#pragma once
// The preview's scale: whole pages, the page's width, or a percentage, and how mouse clicks change it.

namespace quillon::printing {

enum class ScaleMode { WholePage, PageWidth, Percent };

struct PreviewScale {
    ScaleMode mode = ScaleMode::WholePage;
    int percent = 100;  // in the fitted modes, the scale the page is shown at

    friend bool operator==(const PreviewScale&, const PreviewScale&) = default;
};

inline constexpr int kMinimumZoomPercent = 25;
inline constexpr int kMaximumZoomPercent = 400;

// The left button: whole page or page width goes to 100%, a percentage doubles up to 400%.
PreviewScale ZoomIn(PreviewScale scale);
// Any other button: the scale is halved, down to 25%.
PreviewScale ZoomOut(PreviewScale scale);

}  // namespace quillon::printing
