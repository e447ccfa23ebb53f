#pragma once
// The wizards' framed groups: a dialog's controls, placed by its table, moved into a TKyrGroupBox so that the box
// draws around them and they stay reachable with Tab; and finding a control again wherever it now sits.

#include <windows.h>

#include <initializer_list>

#include "uikit/kyr_group_box.h"

namespace quillon::wizards {

// Creates `box` at `bounds` (dialog client pixels) and moves the controls `ids` into it, keeping their place on the
// screen and their order; the box takes the Tab place of the first of them.
bool MakeGroupBox(HWND dialog,
                  uikit::TKyrGroupBox& box,
                  int boxId,
                  const RECT& bounds,
                  const wchar_t* caption,
                  std::initializer_list<int> ids);

// The control `id` of `dialog`, directly or inside one of its group boxes; null when there is none.
HWND FindControl(HWND dialog, int id);

}  // namespace quillon::wizards
