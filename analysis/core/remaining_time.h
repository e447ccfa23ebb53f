#pragma once
// The remaining-time estimate shown in the status bar while the error finder runs.

#include <cstdint>
#include <string>

namespace quillon::analysis {

// "<h> h, <m> m, <s>s." for a number of milliseconds; a negative duration reads as zero.
std::string FormatRemainingTime(std::int64_t milliseconds);

// Extrapolates from the lines done so far. Ticks are the system's millisecond counter (GetTickCount): the elapsed
// time is their difference modulo 2^32, so it stays right when the counter wraps.
class RemainingTimeEstimate {
public:
    // Before line `lineIndex` of `lineCount`: the total is lineCount x elapsed / lineIndex, less the time elapsed at
    // `tickAgain`. Before the first tick or at the first line there is nothing to extrapolate from, and the text
    // of the previous call stands (empty at first).
    const std::string& EstimateRemainingTime(std::int32_t lineCount,
                                             std::int32_t lineIndex,
                                             std::uint32_t startTick,
                                             std::uint32_t tick,
                                             std::uint32_t tickAgain);

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace quillon::analysis
