#include "scrolling_bench.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench_support.h"

namespace quillon::benchwin {

namespace {

constexpr int kSamples = 60;
// A thumb dragged over a bar of about a thousand pixels moves this share of the text per mouse move.
constexpr std::size_t kThumbStepDivisor = 1000;

// Holds Ctrl in this thread's keyboard state, which is what the editor reads for a shortcut's modifiers.
class HeldControl {
public:
    HeldControl() {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        ::SetKeyboardState(state);
    }
    HeldControl(const HeldControl&) = delete;
    HeldControl& operator=(const HeldControl&) = delete;
    ~HeldControl() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

// A memory bitmap the size of the editor's client area, as the editor's own back buffer is.
class ClientBitmap {
public:
    explicit ClientBitmap(HWND window) {
        ::GetClientRect(window, &client_);
        const HDC screen = ::GetDC(window);
        dc_ = ::CreateCompatibleDC(screen);
        bitmap_ = ::CreateCompatibleBitmap(screen, client_.right, client_.bottom);
        ::ReleaseDC(window, screen);
        previous_ = ::SelectObject(dc_, bitmap_);
    }
    ClientBitmap(const ClientBitmap&) = delete;
    ClientBitmap& operator=(const ClientBitmap&) = delete;
    ~ClientBitmap() {
        ::SelectObject(dc_, previous_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    HDC Dc() const { return dc_; }
    const RECT& Client() const { return client_; }

private:
    RECT client_{};
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

void RepaintWhole(HWND window) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::GdiFlush();
}

// One way of scrolling: `prepare` runs before each sample, untimed; `act` is timed with the paint that follows it.
struct ScrollCase {
    const char* label;
    std::function<void(int sample)> prepare;
    std::function<void(int sample)> act;
};

// A figure with the bare repaints measured between its samples.
struct Figure {
    Samples samples;
    Samples bare;
};

class ScrollingRun {
public:
    explicit ScrollingRun(HWND window) : window_(window) {}

    // Each sample of the case is followed by one bare repaint, so that both see the same load and the same text.
    Figure Measure(const ScrollCase& scroll) {
        Figure figure;
        for (int sample = 0; sample < kSamples; ++sample) {
            if (scroll.prepare)
                scroll.prepare(sample);
            const Stopwatch clock;
            scroll.act(sample);
            PaintNow(window_);
            figure.samples.Add(clock.ElapsedMilliseconds());
            PumpPendingMessages();
            figure.bare.Add(MeasureBare());
        }
        return figure;
    }

    double MeasureBare() {
        const Stopwatch clock;
        RepaintWhole(window_);
        const double milliseconds = clock.ElapsedMilliseconds();
        allBare_.Add(milliseconds);
        PumpPendingMessages();
        return milliseconds;
    }

    double Bare() const { return allBare_.Median(); }

private:
    HWND window_;
    Samples allBare_;
};

// The ratio is the median of each sample over the bare repaint right after it: a shared machine's load changes
// within a figure, and each pair sees nearly the same.
void Report(const char* label, const Figure& figure) {
    Samples ratios;
    for (std::size_t index = 0; index < figure.samples.values.size() && index < figure.bare.values.size(); ++index)
        ratios.Add(figure.samples.values[index] / figure.bare.values[index]);
    std::printf("  %-44s median %9.3f ms  max %9.3f ms  B %7.3f ms  = %6.3f B\n", label, figure.samples.Median(),
                figure.samples.Max(), figure.bare.Median(), ratios.Median());
}

void SendScroll(HWND window, int request, int position = 0) {
    ::SendMessageW(window, WM_VSCROLL, MAKEWPARAM(request, position & 0xFFFF), 0);
}

void PressKey(HWND window, UINT key) {
    ::SendMessageW(window, WM_KEYDOWN, key, 1);
}

// Each part of a page scroll on its own: the scroll request, the paint it causes, and the drawing pieces it uses.
void MeasurePageScrollParts(editor::BatchEditor& editor, ScrollingRun& run) {
    const HWND window = editor.Handle();
    editor.SetTopLine(static_cast<int>(editor.Document().LineCount() / 5));
    PaintNow(window);
    WaitUntilSettled();
    Figure request;
    Figure paint;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch requestClock;
        SendScroll(window, SB_PAGEDOWN);
        ::GdiFlush();
        request.samples.Add(requestClock.ElapsedMilliseconds());
        const Stopwatch paintClock;
        PaintNow(window);
        paint.samples.Add(paintClock.ElapsedMilliseconds());
        PumpPendingMessages();
        const double bare = run.MeasureBare();
        request.bare.Add(bare);
        paint.bare.Add(bare);
    }
    Report("  page down: WM_VSCROLL alone", request);
    Report("  page down: the paint that follows", paint);

    RECT client{};
    ::GetClientRect(window, &client);
    const int pageHeight = (editor.VisibleLineCount() - 1) * (client.bottom / std::max(editor.VisibleLineCount(), 1));
    Figure scrollWindow;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch clock;
        ::ScrollWindowEx(window, 0, -pageHeight, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        ::GdiFlush();
        scrollWindow.samples.Add(clock.ElapsedMilliseconds());
        scrollWindow.bare.Add(run.MeasureBare());
    }
    Report("  ScrollWindowEx by a page, alone", scrollWindow);

    const ClientBitmap memory(window);
    Figure printed;
    Figure blit;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch printClock;
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Dc()), PRF_CLIENT);
        ::GdiFlush();
        printed.samples.Add(printClock.ElapsedMilliseconds());
        const HDC target = ::GetDC(window);
        const Stopwatch blitClock;
        ::BitBlt(target, 0, 0, memory.Client().right, memory.Client().bottom, memory.Dc(), 0, 0, SRCCOPY);
        ::GdiFlush();
        blit.samples.Add(blitClock.ElapsedMilliseconds());
        ::ReleaseDC(window, target);
        const double bare = run.MeasureBare();
        printed.bare.Add(bare);
        blit.bare.Add(bare);
    }
    Report("  whole text painted into memory (no screen)", printed);
    Report("  BitBlt of a window-sized bitmap to screen", blit);

    Figure bar;
    for (int sample = 0; sample < kSamples; ++sample) {
        SCROLLINFO position{sizeof(position), SIF_POS, 0, 0, 0, ::GetScrollPos(window, SB_VERT), 0};
        const Stopwatch clock;
        ::SetScrollInfo(window, SB_VERT, &position, TRUE);
        ::GdiFlush();
        bar.samples.Add(clock.ElapsedMilliseconds());
        bar.bare.Add(run.MeasureBare());
    }
    Report("  vertical scroll bar redraw, after the text", bar);
}

}  // namespace

void MeasureScrollingAgainstRepaint(editor::BatchEditor& editor) {
    const HWND window = editor.Handle();
    const int lines = static_cast<int>(editor.Document().LineCount());
    // With the focus, as a user scrolls: the caret is shown and moved with the text.
    ::SetFocus(window);
    const auto placeAt = [&editor, window](int line) {
        editor.SetTopLine(line);
        editor.SetCaret(line, 1);
        PaintNow(window);
        WaitUntilSettled();
    };
    ScrollingRun run(window);
    const auto thumbStep =
        static_cast<int>(std::max<std::size_t>(editor.Document().LineCount() / kThumbStepDivisor, 1));
    const std::vector<ScrollCase> cases = {
        {"page down (scroll bar)",
         [&](int sample) {
             if (sample == 0)
                 placeAt(lines / 3);
         },
         [&](int) { SendScroll(window, SB_PAGEDOWN); }},
        {"page up (scroll bar)", nullptr, [&](int) { SendScroll(window, SB_PAGEUP); }},
        {"Page Down key (text and caret)",
         [&](int sample) {
             if (sample == 0)
                 placeAt(lines / 2);
         },
         [&](int) { PressKey(window, VK_NEXT); }},
        {"Page Up key (text and caret)", nullptr, [&](int) { PressKey(window, VK_PRIOR); }},
        // Once the background lexing has reached both ends: a jump into text never lexed is the "first jump" figure.
        {"jump: Ctrl+End and Ctrl+Home in turn",
         [&](int sample) {
             if (sample != 0)
                 return;
             const HeldControl control;
             PressKey(window, VK_END);
             PaintNow(window);
             WaitUntilSettled();
         },
         [&](int sample) {
             const HeldControl control;
             PressKey(window, sample % 2 == 0 ? VK_END : VK_HOME);
         }},
        // Outside a real drag the bar reports its set position as the track position.
        {"thumb drag (SB_THUMBTRACK steps of 1/1000)",
         [&](int sample) {
             if (sample == 0)
                 placeAt(lines / 4);
             SCROLLINFO position{sizeof(position), SIF_POS, 0, 0, 0, editor.TopLine() - 1 + thumbStep, 0};
             ::SetScrollInfo(window, SB_VERT, &position, FALSE);
         },
         [&](int) { SendScroll(window, SB_THUMBTRACK, editor.TopLine() - 1 + thumbStep); }},
        {"line down (scroll bar)",
         [&](int sample) {
             if (sample == 0)
                 placeAt(lines / 5);
         },
         [&](int) { SendScroll(window, SB_LINEDOWN); }},
        {"line up (scroll bar)", nullptr, [&](int) { SendScroll(window, SB_LINEUP); }},
    };
    std::vector<Figure> results;
    for (const ScrollCase& scroll : cases)
        results.push_back(run.Measure(scroll));
    for (std::size_t index = 0; index < cases.size(); ++index)
        Report(cases[index].label, results[index]);
    MeasurePageScrollParts(editor, run);
    std::printf("  %-44s median %9.3f ms\n", "B: bare repaint of the whole window, overall", run.Bare());
}

}  // namespace quillon::benchwin
