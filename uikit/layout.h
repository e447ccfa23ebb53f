#pragma once
// Helpers for dialogs that size themselves: dialog units to pixels, text measurement, centring.

#include <windows.h>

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

// Gives the window the client size asked for and centres it over `owner`, or over the work area without one,
// keeping it on the owner's monitor.
void ResizeAndCentre(HWND window, HWND owner, int clientWidth, int clientHeight);

}  // namespace quillon::uikit
