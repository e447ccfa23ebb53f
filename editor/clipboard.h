#pragma once
// The clipboard as the editor uses it: text goes in both as CF_TEXT (code page 1252) and CF_UNICODETEXT, and
// comes back from CF_UNICODETEXT converted to code page 1252, best fit for characters outside it.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::editor {

bool PutClipboardText(HWND owner, std::string_view cp1252);
// Nothing when the clipboard holds no text or cannot be opened.
std::optional<std::string> ClipboardText(HWND owner);
bool ClipboardHasText();

}  // namespace quillon::editor
