#pragma once
// One command of a window, declared once: menus, toolbar buttons, accelerators and the shortcut editor are all
// built from this.

#include <functional>
#include <string>
#include <string_view>

#include "core/ui/shortcut.h"

namespace quillon::ui {

struct Action {
    std::string name{};     // "FileSave": the key by which menus, toolbars and the shortcut settings refer to it
    std::string caption{};  // "&Enregistrer", UTF-8, with its mnemonic ampersand
    std::string hint{};     // "short|long", or one text serving as both
    ShortCut shortCut = kNoShortCut;
    std::string category{};  // "Fichier"
    bool enabled = true;
    bool checked = false;
    std::function<void()> onExecute{};
};

// An action as the declaring tables give it, in the order they give it.
Action MakeAction(std::string name,
                  std::string caption,
                  std::string hint,
                  ShortCut shortCut,
                  std::string category,
                  std::function<void()> onExecute = {});

// The parts of a hint: before and after the first "|"; a hint without one serves as both.
std::string_view ShortHint(std::string_view hint);
std::string_view LongHint(std::string_view hint);

// A caption as plain text, every "&" removed ("Co&ller" -> "Coller").
std::string StripAmpersands(std::string_view caption);

}  // namespace quillon::ui
