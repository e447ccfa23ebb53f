/*
 * Wraps the file name in the fixed title text; an empty name leaves empty brackets.
 */
#include "app/core/title.h"

namespace quillon::app {

std::u16string WindowTitle(std::u16string_view currentFileName, bool modified) {
    std::u16string title = u"Quillon - [";
    title += currentFileName;
    title += modified ? u" (Modifié)]" : u"]";
    return title;
}

}  // namespace quillon::app
