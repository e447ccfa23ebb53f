#pragma once
// How every wizard hands its code over: to the clipboard, never into the editor, then the French notice that
// tells the user to paste it.

#include <windows.h>

#include <functional>
#include <string>

namespace quillon::wizards {

// `code` is single-byte text (console bytes where the code needs them); `notice` the UTF-8 message to show.
using CodeDelivery = std::function<void(HWND owner, const std::string& code, const char* notice)>;

}  // namespace quillon::wizards
