#pragma once
// Text as lines: a line ends at CR, LF or the pair CR LF; the text remembers which break it came with.

#include <string>
#include <string_view>
#include <vector>

namespace quillon::text {

enum class LineBreak { CrLf, Lf, Cr };

struct SplitText {
    std::vector<std::string> lines;
    LineBreak lineBreak = LineBreak::CrLf;
};

// A break at the very end does not start another line; an empty text is one empty line. The style is the
// first break found (CR LF when there is none).
SplitText SplitLines(std::string_view bytes);

std::string_view LineBreakBytes(LineBreak lineBreak);

// Every line followed by the break, the last one included.
std::string JoinLines(const std::vector<std::string>& lines, LineBreak lineBreak = LineBreak::CrLf);

}  // namespace quillon::text
