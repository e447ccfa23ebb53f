#pragma once
// Expected wrapper lines are written readably in UTF-8 and compared as the code page 850 bytes the wrappers hold.

#include <string>
#include <string_view>

#include "core/encoding/utf.h"

namespace quillon::run {

inline std::string Oem(std::string_view utf8) {
    return encoding::Utf8ToCp850(utf8);
}

// The 52 double bars across the run prompts' frames, in UTF-8.
inline std::string Rule() {
    std::string rule;
    for (int i = 0; i < 52; ++i)
        rule += "═";
    return rule;
}

}  // namespace quillon::run
