#pragma once
// TKyrProgressBar: fills a range from ProgressStart to ProgressEnd out of MaxValue, smooth or in blocks, with
// optional gradient edges, percentage text and edges. Every setter repaints at once, without waiting for the
// message loop, so the bar stays current while its owner works without pumping messages.

#include <windows.h>

#include <string>

#include "sharedlib/core/kyr_progress_paint.h"
#include "uikit/window.h"

namespace quillon::sharedlib {

enum class TNewDrawEdgeStyle { deRaised, deSunken, deSoftRaised, deSoftSunken, deThinRaised, deThinSunken };

class TKyrProgressBar : public uikit::Window {
public:
    static constexpr const wchar_t* kClassName = L"KyrProgressBar";

    TKyrProgressBar();

    // A new bar is 100 x 100 unless `bounds` says otherwise.
    bool Create(HWND parent, int id, const RECT& bounds);

    void SetBackGroundColor(COLORREF colour);
    void SetProgressColor(COLORREF colour);
    void SetBorderWidth(int width);
    // Stores the absolute value, repaints and lets pending paint work run.
    void SetMaxValue(int value);
    void SetProgressStart(int value);
    void SetProgressEnd(int value);
    void SetStyle(TNewDrawEdgeStyle style);
    // Always repaints.
    void SetNoExtBorder(bool noBorder);
    void SetShowInternalBorder(bool show);
    void SetInternalBorder(TNewDrawEdgeStyle style);
    void SetSmooth(bool smooth);
    void SetSmoothWidth(int width);
    void SetSpaceWidth(int width);
    // Always repaint.
    void SetSmoothLeft(int width);
    void SetSmoothRight(int width);
    void SetShowText(bool show);
    // UTF-8, "%d" for the percentage and "%%" for a percent sign.
    void SetTextFormat(const std::string& format);
    // The text's font (not owned) and colour.
    void SetFont(HFONT font);
    void SetFontColor(COLORREF colour);

    COLORREF BackGroundColor() const { return values_.backgroundColour; }
    COLORREF ProgressColor() const { return values_.progressColour; }
    int BorderWidth() const { return values_.borderWidth; }
    int MaxValue() const { return values_.maxValue; }
    int ProgressStart() const { return values_.progressStart; }
    int ProgressEnd() const { return values_.progressEnd; }
    TNewDrawEdgeStyle Style() const { return style_; }
    bool NoExtBorder() const { return noExtBorder_; }
    bool ShowInternalBorder() const { return values_.showInternalBorder; }
    TNewDrawEdgeStyle InternalBorder() const { return internalBorder_; }
    bool Smooth() const { return values_.smooth; }
    int SmoothWidth() const { return values_.smoothWidth; }
    int SpaceWidth() const { return values_.spaceWidth; }
    int SmoothLeft() const { return values_.smoothLeft; }
    int SmoothRight() const { return values_.smoothRight; }
    bool ShowText() const { return values_.showText; }
    const std::string& TextFormat() const { return values_.textFormat; }

    // Draws the bar now; what WM_PAINT and every setter do.
    void Repaint();

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    template <typename Value>
    void SetIfChanged(Value& field, const Value& value) {
        if (field == value)
            return;
        field = value;
        Repaint();
    }
    void Paint(HDC target);

    KyrProgressValues values_;
    TNewDrawEdgeStyle style_ = TNewDrawEdgeStyle::deSunken;
    TNewDrawEdgeStyle internalBorder_ = TNewDrawEdgeStyle::deRaised;
    bool noExtBorder_ = false;
    HFONT font_ = nullptr;
    COLORREF fontColour_;
};

}  // namespace quillon::sharedlib
