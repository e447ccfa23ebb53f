#include "core/ui/action.h"

namespace quillon::ui {

std::string_view ShortHint(std::string_view hint) {
    return hint.substr(0, hint.find('|'));
}

std::string_view LongHint(std::string_view hint) {
    const auto bar = hint.find('|');
    return bar == std::string_view::npos ? hint : hint.substr(bar + 1);
}

std::string StripAmpersands(std::string_view caption) {
    std::string text;
    text.reserve(caption.size());
    for (const char c : caption) {
        if (c != '&')
            text += c;
    }
    return text;
}

}  // namespace quillon::ui
