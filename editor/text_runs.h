#pragma once
// The text of one paint, gathered as runs of one font and colour on a grid of equal cells and then drawn font by
// font: under Wine, selecting a font into a DC costs more than drawing a line of text, so a paint selects each font
// once instead of once or twice per line.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::editor {

class TextRuns {
public:
    // Starts a paint whose cells are `cellWidth` pixels wide.
    void Begin(int cellWidth);
    // Cells drawn from (x, y); a run that goes on where the previous one ends, in its font and colour, joins it.
    void Add(HFONT font, COLORREF color, int x, int y, std::wstring_view cells);
    // Draws every run added since Begin (the DC's background mode is left to the caller) and leaves the DC's font
    // as it was.
    void Draw(HDC dc);

private:
    struct Run {
        HFONT font;
        COLORREF color;
        int x;
        int y;
        std::size_t first;  // into text_
        std::size_t count;
    };

    int cellWidth_ = 1;
    std::vector<Run> runs_;
    std::wstring text_;
    std::vector<INT> advances_;
};

}  // namespace quillon::editor
