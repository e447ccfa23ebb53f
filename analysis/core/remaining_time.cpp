/*
 * Projects the length of a run from the share of lines already done and words what is left as
 * hours, minutes and seconds.
 */
#include "analysis/core/remaining_time.h"

namespace quillon::analysis {

std::string FormatRemainingTime(std::int64_t milliseconds) {
    // Whole seconds, rounded down: 3,725,999 ms gives 3725 s, which reads "1 h, 2 m, 5s.".
    const std::int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = (seconds - 3600 * hours) / 60;
    const std::int64_t restSeconds = seconds - 3600 * hours - 60 * minutes;
    return std::to_string(hours) + " h, " + std::to_string(minutes) + " m, " + std::to_string(restSeconds) + "s.";
}

const std::string& RemainingTimeEstimate::EstimateRemainingTime(std::int32_t lineCount,
                                                                std::int32_t lineIndex,
                                                                std::uint32_t startTick,
                                                                std::uint32_t tick,
                                                                std::uint32_t tickAgain) {
    // The second test also keeps the division below from dividing by zero.
    if (tick == startTick || lineIndex <= 0)
        return text_;
    // 64-bit: lineCount x elapsed overflows 32 bits after half a minute on a 100,000-line file.
    const std::int64_t elapsed = static_cast<std::uint32_t>(tick - startTick);
    // Multiplying first keeps the precision: 1000 lines with 250 done in 5000 ms give a total of
    // 20,000 ms, so 15 s remain if tickAgain equals tick.
    const std::int64_t total = static_cast<std::int64_t>(lineCount) * elapsed / lineIndex;
    const std::int64_t elapsedAgain = static_cast<std::uint32_t>(tickAgain - startTick);
    text_ = FormatRemainingTime(total - elapsedAgain);
    return text_;
}

}  // namespace quillon::analysis
