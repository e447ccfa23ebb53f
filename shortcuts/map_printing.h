#pragma once
// The shortcut map on paper: the printer chosen in the print dialog, the list's columns in proportion to their
// widths on screen, a bold header repeated on every page, ruled cells.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "shortcuts/core/shortcut_map.h"

namespace quillon::shortcuts {

// False when the user cancelled or the job could not start.
bool PrintMapRows(HWND owner,
                  const std::array<std::string, kColumnCount>& captions,
                  const std::vector<MapRow>& rows,
                  const std::vector<int>& columnWidths,
                  int listWidth);

}  // namespace quillon::shortcuts
