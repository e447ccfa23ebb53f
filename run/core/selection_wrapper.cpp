#include "run/core/selection_wrapper.h"

#include "run/core/batch_lines.h"

namespace quillon::run {

std::string SelectionWrapperBytes(std::string_view selectedText, LocalEcho echo, AutoPause autoPause) {
    std::string wrapper;
    if (echo == LocalEcho::Disabled)
        AppendAddedLine(wrapper, "@echo off");
    AppendEditorLine(wrapper, selectedText);
    AppendAutoPauseFooter(wrapper, autoPause);
    return wrapper;
}

}  // namespace quillon::run
