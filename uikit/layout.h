#pragma once
// Helpers for dialogs that size themselves: dialog units to pixels, text measurement, centring.

#include <windows.h>

#include <span>
#include <string_view>

namespace quillon::uikit {

// Pixels of `dialogUnits` horizontally and vertically, in the dialog's own font.
int DialogUnitsToPixelsX(HWND dialog, int dialogUnits);
int DialogUnitsToPixelsY(HWND dialog, int dialogUnits);

// The size `text` takes in the window's font, wrapped at `maxWidth` pixels; DrawText flags of a static control
// with SS_NOPREFIX | SS_EDITCONTROL.
SIZE MeasureWrappedText(HWND window, std::wstring_view text, int maxWidth);
// The width of a one-line caption, mnemonic ampersands not counted.
int MeasureCaptionWidth(HWND window, std::wstring_view caption);

// A control's designed place in its window's client area, in pixels.
struct ControlPlacement {
    int id;
    int x;
    int y;
    int width;
    int height;
};

// Moves each control to its place without repainting: windows lay out their controls before they are shown.
void PlaceControls(HWND window, std::span<const ControlPlacement> placements);

// Gives the window the client size asked for and centres it over `owner`, or over the work area without one,
// keeping it on the owner's monitor.
void ResizeAndCentre(HWND window, HWND owner, int clientWidth, int clientHeight);

}  // namespace quillon::uikit
