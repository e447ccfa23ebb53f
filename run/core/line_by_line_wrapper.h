#pragma once
// The line-by-line run's wrapper: before every command a framed prompt with its line number, an echo of the line
// and a wait for a key.

#include <span>
#include <string>
#include <vector>

#include "run/core/auto_pause_footer.h"
#include "run/core/breakpoint.h"

namespace quillon::run {

// The four header lines, then for every editor line that is not blank, a comment or a "::" line, eight lines ending
// with the line itself (numbered as in the editor, so skipped lines leave gaps), the breakpoints' lines around
// their marked lines, then the footer when `autoPause` is On. Added lines are code page 850, every line ends with
// CR LF, the editor's lines keep their bytes. A command that a "^" continues over several lines is one prompt,
// numbered by its first line, with an echo of each of its lines, then its lines together; it is skipped as a
// whole when its first line is.
std::string LineByLineWrapperBytes(const std::vector<std::string>& lines,
                                   std::span<const Breakpoint> breakpoints,
                                   AutoPause autoPause);

}  // namespace quillon::run
