#pragma once
// Whole-process timings: a program started with a command line, measured from CreateProcess to its end, or to the
// moment its editor window has painted.

#include <optional>
#include <string>

namespace quillon::benchwin {

// Milliseconds from starting `commandLine` to the process's exit; nothing if it could not start.
std::optional<double> TimeProcessToExit(const std::wstring& commandLine);

// Milliseconds from starting `commandLine` until it is idle and its batch editor window is visible with nothing
// left to paint. The program is then asked to close. Nothing if it could not start or no editor appeared within
// a minute.
std::optional<double> TimeProcessToFirstPaint(const std::wstring& commandLine);

}  // namespace quillon::benchwin
