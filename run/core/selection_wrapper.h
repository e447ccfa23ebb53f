#pragma once
// The selection test's wrapper.

#include <string>
#include <string_view>

#include "run/core/auto_pause_footer.h"

namespace quillon::run {

enum class LocalEcho { Kept, Disabled };

// "@echo off" when echo is disabled (the AutoNoEcho setting), the selected text as the editor gives it (lines
// joined by CR LF) followed by CR LF, then the footer when `autoPause` is On. An empty selection still gives its
// line break.
std::string SelectionWrapperBytes(std::string_view selectedText, LocalEcho echo, AutoPause autoPause);

}  // namespace quillon::run
