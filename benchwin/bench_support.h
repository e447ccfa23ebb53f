#pragma once
// Timing and file helpers of the editor benchmark: a QueryPerformanceCounter stopwatch, medians, the message pump, the
// generated batch-like file, and the reference the opening figures are compared with: read the file and index its
// line breaks.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace quillon::benchwin {

class Stopwatch {
public:
    Stopwatch();
    double ElapsedMilliseconds() const;

private:
    LARGE_INTEGER start_{};
    double ticksPerMillisecond_ = 1;
};

// Samples in milliseconds.
struct Samples {
    std::vector<double> values;
    void Add(double milliseconds) { values.push_back(milliseconds); }
    double Median() const;
    double Max() const;
};

// Lets timers and posted work (the background lexing) run between measurements, as idle time between keystrokes.
void PumpPendingMessages();
// Runs the message loop until nothing has arrived for a while: the background lexing (a 10 ms timer) has caught up.
void WaitUntilSettled();
// Paints what is invalid in `window` now and waits until the drawing is done.
void PaintNow(HWND window);

// Writes a file of `lines` batch-like lines (CR LF, about 59 bytes each on average) unless it already has exactly
// that content's size; returns its size in bytes.
unsigned long long MakeBatchFile(const std::wstring& path, std::size_t lines);

// The plain read-and-index loop: ReadFile the whole file, then memchr every LF into a vector of line starts.
// Returns the number of lines, so that the work cannot be optimised away.
std::size_t ReadAndIndex(const std::wstring& path);

}  // namespace quillon::benchwin
