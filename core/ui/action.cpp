/*
 * Builds actions from their declared parts and cuts display texts out of hints and captions. Both
 * hint functions return views into the text they are given, so that text must outlive the result.
 */
#include "core/ui/action.h"

#include <utility>

namespace quillon::ui {

Action MakeAction(std::string name,
                  std::string caption,
                  std::string hint,
                  ShortCut shortCut,
                  std::string category,
                  std::function<void()> onExecute) {
    // No parameter sets enabled or checked, so a new action starts enabled and unchecked.
    Action action;
    action.name = std::move(name);
    action.caption = std::move(caption);
    action.hint = std::move(hint);
    action.shortCut = shortCut;
    action.category = std::move(category);
    action.onExecute = std::move(onExecute);
    return action;
}

std::string_view ShortHint(std::string_view hint) {
    return hint.substr(0, hint.find('|'));
}

std::string_view LongHint(std::string_view hint) {
    const auto bar = hint.find('|');
    // Only the first bar splits: "a|b|c" gives "b|c".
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
