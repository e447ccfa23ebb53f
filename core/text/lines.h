#pragma once
// Text as lines: a line ends at CR, LF or the pair CR LF; the text remembers which break it is saved with.

#include <string>
#include <string_view>
#include <vector>

namespace quillon::text {

enum class LineBreak { CrLf, Lf, Cr };

struct SplitText {
    std::vector<std::string> lines;
    LineBreak lineBreak = LineBreak::CrLf;
};

// Which breaks a text uses, to choose the style it is saved with: LF alone or CR alone only when the text used
// that break throughout. A mixed text (one stray CR among CR LF lines, say) and one without any break get CR LF,
// since a batch file with CR-only breaks is one single line to the command interpreter.
class LineBreakTally {
public:
    void Add(LineBreak found) { seen_ |= 1u << static_cast<unsigned>(found); }
    LineBreak Style() const;

private:
    unsigned seen_ = 0;
};

// A break at the very end does not start another line; an empty text is one empty line. The style is the tally's
// over every break, the final one included.
SplitText SplitLines(std::string_view bytes);

std::string_view LineBreakBytes(LineBreak lineBreak);

// Every line followed by the break, the last one included.
std::string JoinLines(const std::vector<std::string>& lines, LineBreak lineBreak = LineBreak::CrLf);

}  // namespace quillon::text
