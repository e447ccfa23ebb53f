#pragma once
// Wrappers that hold the editor's whole text: the current-file test and the step-by-step run.

#include <span>
#include <string>

#include "core/document/document.h"
#include "core/text/lines.h"
#include "run/core/auto_pause_footer.h"
#include "run/core/breakpoint.h"

namespace quillon::run {

// The editor's lines and break style, as the wrapper builders take them. The wrappers end every line with CR LF
// whatever the style: the interpreter reads a file broken by CR alone as one single line.
text::SplitText DocumentText(const document::Document& document);

// The current-file test's wrapper: every editor line followed by CR LF, the last one included, the breakpoints'
// lines around the commands of their marked lines, then the footer when `autoPause` is On. Without breakpoints and
// footer the bytes are those of saving the document with CR LF breaks.
std::string CurrentFileWrapperBytes(const text::SplitText& documentText,
                                    std::span<const Breakpoint> breakpoints,
                                    AutoPause autoPause);

// "tempp.bat": the editor's lines unchanged, each followed by CR LF, for the interpreter's own single-step mode.
std::string StepByStepWrapperBytes(const text::SplitText& documentText);

}  // namespace quillon::run
