/*
 * Exercises the selection and scroll position of the completion list, without any window. A cursor
 * is built with the number of visible rows, told the number of entries through Reset, then moved;
 * Selected and Top give the outcome.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/completion/completion_cursor.h"

namespace quillon::completion {
namespace {

// With 20 rows and a window of 8, the last top row is 20 - 8 = 12. A move scrolls just far enough
// to show the selection: row 8 needs top 1. ScrollTo is the exception, as it may leave the
// selection out of view.
TEST(CompletionCursor, MovesAreClampedAndKeepTheSelectionVisible) {
    const struct {
        const char* label;
        std::size_t count;
        std::function<void(CompletionCursor&)> act;
        std::size_t selected;
        std::size_t top;
    } cases[] = {
        {"reset selects the first row", 20, [](CompletionCursor&) {}, 0, 0},
        {"down within the window", 20, [](CompletionCursor& c) { c.MoveBy(3); }, 3, 0},
        {"down past the window scrolls by one", 20, [](CompletionCursor& c) { c.MoveBy(8); }, 8, 1},
        {"up at the first row stays", 20, [](CompletionCursor& c) { c.MoveBy(-1); }, 0, 0},
        {"down at the last row stays", 20,
         [](CompletionCursor& c) {
             c.End();
             c.MoveBy(1);
         },
         19, 12},
        {"page down moves a window's height", 20, [](CompletionCursor& c) { c.PageDown(); }, 8, 1},
        {"page down near the end stops at the last row", 20,
         [](CompletionCursor& c) {
             // 15 + 8 would be row 23, so the selection stops at 19.
             c.Select(15);
             c.PageDown();
         },
         19, 12},
        {"page up from the end", 20,
         [](CompletionCursor& c) {
             // From row 19 with top 12, a page up selects 19 - 8 = 11, one row above the window,
             // so the top follows to 11.
             c.End();
             c.PageUp();
         },
         11, 11},
        {"home after end", 20,
         [](CompletionCursor& c) {
             c.End();
             c.Home();
         },
         0, 0},
        {"short list never scrolls", 3,
         [](CompletionCursor& c) {
             // Three rows fit in the window, so the top stays 0 whatever is asked for.
             c.End();
             c.ScrollTo(5);
         },
         2, 0},
        {"scroll bar moves the window, not the selection", 20, [](CompletionCursor& c) { c.ScrollTo(4); }, 0, 4},
        {"scroll clamped to the last full window", 20, [](CompletionCursor& c) { c.ScrollTo(99); }, 0, 12},
        {"select beyond the end clamps", 20, [](CompletionCursor& c) { c.Select(50); }, 19, 12},
        {"moves on an empty list do nothing", 0,
         [](CompletionCursor& c) {
             // Selected still answers 0 on an empty list although there is no row 0, so a caller
             // has to check the count itself.
             c.MoveBy(2);
             c.End();
         },
         0, 0},
    };
    for (const auto& c : cases) {
        CompletionCursor cursor(8);
        cursor.Reset(c.count);
        c.act(cursor);
        EXPECT_EQ(cursor.Selected(), c.selected) << c.label;
        EXPECT_EQ(cursor.Top(), c.top) << c.label;
    }
}

TEST(CompletionCursor, VisiblePositionsMapToRowsOnlyWhereTheListHasThem) {
    CompletionCursor cursor(8);
    cursor.Reset(10);
    // Top 2 is the last full window of ten rows, which puts rows 2 to 9 in places 0 to 7.
    cursor.ScrollTo(2);
    EXPECT_EQ(cursor.RowAtVisiblePosition(0), std::optional<std::size_t>(2));
    EXPECT_EQ(cursor.RowAtVisiblePosition(7), std::optional<std::size_t>(9));
    EXPECT_EQ(cursor.RowAtVisiblePosition(8), std::nullopt) << "below the window";
    // Place 3 lies inside the window of eight, but the list now ends at row 2.
    cursor.Reset(3);
    EXPECT_EQ(cursor.RowAtVisiblePosition(3), std::nullopt) << "empty row of a short list";
}

}  // namespace
}  // namespace quillon::completion
