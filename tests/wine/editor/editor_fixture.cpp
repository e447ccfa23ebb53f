/*
 * Measures what the editor shows, so that tests can check colours and positions without a
 * reference image. The client area is rendered off screen and its pixels are compared one by one;
 * cell positions are read off the caret. CellsOf leaves the caret at fromColumn, so a test takes
 * its rectangles before it sets up the caret or selection it checks.
 */
#include "editor_fixture.h"

#include "platform/unique_handle.h"
#include "uikit/gdi_scope.h"

namespace quillon::editor::testing {

int EditorTest::PaintedPixelsOf(const RECT& area, COLORREF wanted) {
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    uikit::WindowDC screen(Hwnd());
    HDC memory = ::CreateCompatibleDC(screen.get());
    platform::BitmapHandle bitmap(::CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    int count = 0;
    {
        uikit::ScopedSelectObject select(memory, bitmap.get());
        ::SendMessageW(Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                count += ::GetPixel(memory, x, y) == wanted ? 1 : 0;
        }
    }
    ::DeleteDC(memory);
    return count;
}

RECT EditorTest::CellsOf(int line, int fromColumn, int toColumn) {
    editor_.SetCaret(line + 1, 1);
    const POINT below = editor_.CaretXY();
    editor_.SetCaret(line, toColumn);
    const POINT right = editor_.CaretXY();
    editor_.SetCaret(line, fromColumn);
    const POINT left = editor_.CaretXY();
    // When the caret finds no lower row to stand on, below.y does not exceed left.y and a height
    // of 16 pixels is used.
    return {left.x, left.y, right.x, below.y > left.y ? below.y : left.y + 16};
}

}  // namespace quillon::editor::testing
