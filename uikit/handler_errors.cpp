/*
 * Keeps the reporter and the error count in two process-wide atomics, so threads can share them
 * without a lock.
 */
#include "uikit/handler_errors.h"

#include <atomic>
#include <exception>

namespace quillon::uikit {
namespace {

std::atomic<HandlerErrorReporter> reporter{nullptr};
std::atomic<unsigned> reported{0};

}  // namespace

void SetHandlerErrorReporter(HandlerErrorReporter newReporter) noexcept {
    reporter.store(newReporter);
}

void ReportHandlerError(HWND window) noexcept {
    // Counted first, so the reporter already finds its own error in the total.
    ++reported;
    if (const HandlerErrorReporter current = reporter.load())
        current(window);
    else
        std::terminate();
}

unsigned HandlerErrorsReported() noexcept {
    return reported.load();
}

}  // namespace quillon::uikit
