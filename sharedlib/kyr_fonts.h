#pragma once
// The font the library's windows were laid out in.

#include "platform/unique_handle.h"

namespace quillon::sharedlib {

// "MS Sans Serif", 8 points at the screen's resolution.
platform::FontHandle CreateSansSerifFont(bool bold);

}  // namespace quillon::sharedlib
