#pragma once
// A one-line question: caption, prompt and preset text; "OK" and "Annuler".

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quillon::uikit {

// Texts are UTF-8. The typed text when the user confirms; nothing for "Annuler", Escape or the close box.
std::optional<std::string> InputBox(HWND owner,
                                    std::string_view caption,
                                    std::string_view prompt,
                                    std::string_view initialText);

}  // namespace quillon::uikit
