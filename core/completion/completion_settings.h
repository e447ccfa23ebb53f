#pragma once
// How the owner configures its completion list. The defaults are the editor's.

#include <string>

#include "core/ui/shortcut.h"

namespace quillon::completion {

struct CompletionSettings {
    int width = 650;  // pixels
    int visibleRows = 8;
    // Pixels; 0 means: measured from `widestFirstColumnWord` in the list's font.
    int firstColumnWidth = 0;
    std::string widestFirstColumnWord = "Commande Windows NT";
    // Typing one of these while the list is open chooses the selected entry; they also end the word being typed.
    std::string endCharacters = "()[]. ";
    char triggerCharacter = '.';
    unsigned triggerDelayMilliseconds = 1000;
    ui::ShortCut openShortCut = ui::MakeShortCut(ui::vk::kSpace, ui::kCtrlFlag);
};

}  // namespace quillon::completion
