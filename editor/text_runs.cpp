/*
 * Gathers a paint's text in one shared buffer, with runs that refer to it by offset and count, and
 * then draws it grouped by font. Begin has to come first, because Add uses the cell width to
 * decide whether new text continues the last run. Draw keeps the runs and the text, which stay
 * until the next Begin.
 */
#include "editor/text_runs.h"

#include <algorithm>

#include "uikit/gdi_scope.h"

namespace quillon::editor {

void TextRuns::Begin(int cellWidth) {
    cellWidth_ = cellWidth;
    runs_.clear();
    text_.clear();
}

void TextRuns::Add(HFONT font, COLORREF color, int x, int y, std::wstring_view cells) {
    if (cells.empty())
        return;
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // With 8-pixel cells, a run of 5 cells at x 10 ends at 50: text added at 50 on the same y
        // extends it, text added at 58 starts a new run.
        if (last.font == font && last.color == color && last.y == y &&
            last.x + static_cast<int>(last.count) * cellWidth_ == x && last.first + last.count == text_.size()) {
            text_.append(cells);
            last.count += cells.size();
            return;
        }
    }
    runs_.push_back({font, color, x, y, text_.size(), cells.size()});
    text_.append(cells);
}

void TextRuns::Draw(HDC dc) {
    std::size_t longest = 0;
    for (const Run& run : runs_)
        longest = std::max(longest, run.count);
    if (advances_.size() < longest)
        advances_.resize(longest);
    // The array only grows, but its used part is refilled on each draw because Begin may have
    // changed the cell width.
    std::fill_n(advances_.begin(), longest, cellWidth_);
    // A paint uses two or three fonts: one pass over the runs for each.
    std::vector<HFONT> fonts;
    for (const Run& run : runs_) {
        if (std::find(fonts.begin(), fonts.end(), run.font) == fonts.end())
            fonts.push_back(run.font);
    }
    for (const HFONT font : fonts) {
        const uikit::ScopedSelectObject selected(dc, font);
        // Makes the first run of each font set its colour even when that colour is 0, which
        // `color` also starts with.
        bool colorSet = false;
        COLORREF color = 0;
        for (const Run& run : runs_) {
            if (run.font != font)
                continue;
            if (!colorSet || run.color != color) {
                ::SetTextColor(dc, run.color);
                color = run.color;
                colorSet = true;
            }
            ::ExtTextOutW(dc, run.x, run.y, 0, nullptr, text_.data() + run.first, static_cast<UINT>(run.count),
                          advances_.data());
        }
    }
}

}  // namespace quillon::editor
