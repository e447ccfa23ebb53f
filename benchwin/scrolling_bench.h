#pragma once
// The editor's scrolling figures, each a ratio to B: one bare repaint of the whole window, measured between them in
// the same run on the same window, so that the machine's load and Wine's drawing costs weigh on both alike.

#include "editor/batch_editor.h"

namespace quillon::benchwin {

// Scrolls the editor's text (loaded, in a shown window) by page, by line, by jump and by thumb drag, then times the
// parts a page scroll is made of.
void MeasureScrollingAgainstRepaint(editor::BatchEditor& editor);

}  // namespace quillon::benchwin
