#pragma once
// Wrappers that hold the editor's whole text: the current-file test and the step-by-step run.

#include <span>
#include <string>

#include "core/document/document.h"
#include "core/text/lines.h"
#include "run/core/auto_pause_footer.h"
#include "run/core/breakpoint.h"

namespace quillon::run {

// The editor's lines and break style, as the wrapper builders take them.
text::SplitText DocumentText(const document::Document& document);

// The current-file test's wrapper: the editor's save routine (every line followed by the document's own break, the
// last one included), the breakpoints' lines around their marked lines, then the footer when `autoPause` is On.
// Without breakpoints and footer the bytes are exactly those of saving the document.
std::string CurrentFileWrapperBytes(const text::SplitText& documentText,
                                    std::span<const Breakpoint> breakpoints,
                                    AutoPause autoPause);

// "tempp.bat": the editor's text unchanged, for the interpreter's own single-step mode.
std::string StepByStepWrapperBytes(const text::SplitText& documentText);

}  // namespace quillon::run
