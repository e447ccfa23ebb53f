#pragma once
// The message box of the whole program: French captions and buttons whatever the language of the system, the
// system's icon and sound for each kind, sized to its text.

#include <windows.h>

#include <string_view>

#include "core/ui/message.h"

namespace quillon::uikit {

// `text` is UTF-8; a line feed starts a new line. The first button is the default. Escape and the close box answer
// only where ui::CanDismiss says so, with ui::DismissAnswer.
ui::MessageAnswer ShowMessage(HWND owner, ui::MessageKind kind, std::string_view text, ui::MessageButtons buttons);

}  // namespace quillon::uikit
