#pragma once
// The preview's page area: one page at a time, fitted to the area or at a percentage, scrolled when larger. A
// left click zooms in, any other button zooms out; the owner hears of every change of page or scale.

#include <windows.h>

#include <functional>
#include <vector>

#include "printing/core/page_layout.h"
#include "printing/core/preview_zoom.h"
#include "printing/gdi_page_renderer.h"
#include "uikit/dialog_layout.h"
#include "uikit/window.h"

namespace quillon::printing {

class PreviewArea : public uikit::Window {
public:
    static bool RegisterControlClass();

    void SetPages(std::vector<Page> pages, const PageGeometry& geometry);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    int CurrentPage() const { return current_ + 1; }
    // From 1, kept within the pages.
    void ShowPage(int page);
    PreviewScale Scale() const { return scale_; }
    void SetScale(PreviewScale scale);

    // After every change of page or scale.
    std::function<void()> changed;
    // Ctrl+P on the area.
    std::function<void()> printRequested;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnSize(int width, int height) override;

private:
    // The page's size on the screen at the current scale, which fitted modes work out from the area's size.
    SIZE PageSizeOnScreen();
    void UpdateScrollBars();
    void Scroll(int bar, WORD request);
    void Paint();
    void Changed();

    std::vector<Page> pages_;
    PageGeometry geometry_ = kFallbackGeometry;
    int current_ = 0;
    PreviewScale scale_;
    POINT scrolled_{};
};

inline constexpr uikit::ControlClass kPreviewAreaClass{0, L"QuillonPrintPreviewArea",
                                                       &PreviewArea::RegisterControlClass};

}  // namespace quillon::printing
