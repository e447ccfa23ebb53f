#include "scrolling_bench.h"

#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "bench_support.h"

namespace quillon::benchwin {

namespace {

constexpr int kSamples = 40;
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

class ScrollingRun {
public:
    explicit ScrollingRun(editor::BatchEditor& editor) : editor_(editor), window_(editor.Handle()) {}

    // Each sample of the case is followed by one sample of B, so that both see the same load.
    Samples Measure(const ScrollCase& scroll) {
        Samples samples;
        for (int sample = 0; sample < kSamples; ++sample) {
            if (scroll.prepare)
                scroll.prepare(sample);
            const Stopwatch clock;
            scroll.act(sample);
            PaintNow(window_);
            samples.Add(clock.ElapsedMilliseconds());
            PumpPendingMessages();
            MeasureBare();
        }
        return samples;
    }

    void MeasureBare() {
        const Stopwatch clock;
        RepaintWhole(window_);
        bare_.Add(clock.ElapsedMilliseconds());
        PumpPendingMessages();
    }

    double Bare() const { return bare_.Median(); }

    void Report(const char* label, const Samples& samples) const {
        std::printf("  %-44s median %9.3f ms  max %9.3f ms  = %7.3f B\n", label, samples.Median(), samples.Max(),
                    samples.Median() / Bare());
    }

private:
    editor::BatchEditor& editor_;
    HWND window_;
    Samples bare_;
};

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
    Samples request;
    Samples paint;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch requestClock;
        SendScroll(window, SB_PAGEDOWN);
        ::GdiFlush();
        request.Add(requestClock.ElapsedMilliseconds());
        const Stopwatch paintClock;
        PaintNow(window);
        paint.Add(paintClock.ElapsedMilliseconds());
        PumpPendingMessages();
        run.MeasureBare();
    }
    run.Report("  page down: WM_VSCROLL alone", request);
    run.Report("  page down: the paint that follows", paint);

    RECT client{};
    ::GetClientRect(window, &client);
    const int pageHeight = (editor.VisibleLineCount() - 1) * (client.bottom / std::max(editor.VisibleLineCount(), 1));
    Samples scrollWindow;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch clock;
        ::ScrollWindowEx(window, 0, -pageHeight, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
        ::GdiFlush();
        scrollWindow.Add(clock.ElapsedMilliseconds());
        RepaintWhole(window);
        PumpPendingMessages();
    }
    run.Report("  ScrollWindowEx by a page, alone", scrollWindow);

    const ClientBitmap memory(window);
    Samples printed;
    Samples blit;
    for (int sample = 0; sample < kSamples; ++sample) {
        const Stopwatch printClock;
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Dc()), PRF_CLIENT);
        ::GdiFlush();
        printed.Add(printClock.ElapsedMilliseconds());
        const HDC target = ::GetDC(window);
        const Stopwatch blitClock;
        ::BitBlt(target, 0, 0, memory.Client().right, memory.Client().bottom, memory.Dc(), 0, 0, SRCCOPY);
        ::GdiFlush();
        blit.Add(blitClock.ElapsedMilliseconds());
        ::ReleaseDC(window, target);
    }
    run.Report("  whole text painted into memory (no screen)", printed);
    run.Report("  BitBlt of a window-sized bitmap to screen", blit);

    Samples bar;
    for (int sample = 0; sample < kSamples; ++sample) {
        SCROLLINFO position{sizeof(position), SIF_POS, 0, 0, 0, ::GetScrollPos(window, SB_VERT), 0};
        const Stopwatch clock;
        ::SetScrollInfo(window, SB_VERT, &position, TRUE);
        ::GdiFlush();
        bar.Add(clock.ElapsedMilliseconds());
    }
    run.Report("  vertical scroll bar redraw, after the text", bar);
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
    ScrollingRun run(editor);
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
        {"jump: Ctrl+End and Ctrl+Home in turn", nullptr,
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
    std::vector<Samples> results;
    std::vector<int> topLinesReached;
    for (const ScrollCase& scroll : cases) {
        results.push_back(run.Measure(scroll));
        topLinesReached.push_back(editor.TopLine());
    }
    std::printf("  %-44s median %9.3f ms\n", "B: bare repaint of the whole window", run.Bare());
    for (std::size_t index = 0; index < cases.size(); ++index)
        run.Report(cases[index].label, results[index]);
    std::printf("  %-44s %d\n", "  (top line after the thumb drag)", topLinesReached[5]);
    MeasurePageScrollParts(editor, run);
}

}  // namespace quillon::benchwin
