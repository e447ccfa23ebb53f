#pragma once
// Unicode text onto the clipboard.

#include <windows.h>

#include <string_view>

namespace quillon::errorreport {

// Replaces the clipboard's content with `text` as CF_UNICODETEXT; false when the clipboard is busy.
bool CopyTextToClipboard(HWND owner, std::wstring_view text);

}  // namespace quillon::errorreport
