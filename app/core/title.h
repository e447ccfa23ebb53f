#pragma once
// The main window's title: "Quillon - [" + current file name + "]", with " (Modifié)]" in place of the closing
// bracket while the document is modified. Paths are UTF-16, as the window title takes them.

#include <string>
#include <string_view>

namespace quillon::app {

// The task bar text of the application.
inline constexpr std::u16string_view kApplicationTitle = u"Quillon";

std::u16string WindowTitle(std::u16string_view currentFileName, bool modified);

}  // namespace quillon::app
