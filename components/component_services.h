#pragma once
// What the two component windows need of the program: the folder, the questions and messages, the editor's caret
// and where faults are reported.

#include <functional>
#include <string>

#include "components/component_folder.h"

namespace quillon::ui {
class Prompts;
}

namespace quillon::components {

struct ComponentServices {
    ComponentFolder folder;
    ui::Prompts& prompts;
    // Types a component's text (Windows code page) at the editor's caret, as one undoable step.
    std::function<void(const std::string& text)> insertText;
    FaultReporter reportFault;
    // Opens the guide to writing components.
    std::function<void()> openGuide;
};

}  // namespace quillon::components
