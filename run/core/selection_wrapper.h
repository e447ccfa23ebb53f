#pragma once
// The selection test's wrapper.

#include <string>
#include <string_view>

#include "run/core/auto_pause_footer.h"

namespace quillon::run {

enum class LocalEcho { Kept, Disabled };

// "@echo off" when echo is disabled (the AutoNoEcho setting), the selected text's lines each followed by CR LF
// (whatever break the text had: CR LF, CR or LF), then the footer when `autoPause` is On. An empty selection still
// gives its line break, and a selection ending with a break its empty last line.
std::string SelectionWrapperBytes(std::string_view selectedText, LocalEcho echo, AutoPause autoPause);

}  // namespace quillon::run
