#include "uikit/handler_errors.h"

#include <atomic>
#include <exception>

namespace quillon::uikit {
namespace {

std::atomic<HandlerErrorReporter> reporter{nullptr};

}  // namespace

void SetHandlerErrorReporter(HandlerErrorReporter newReporter) noexcept {
    reporter.store(newReporter);
}

void ReportHandlerError(HWND window) noexcept {
    if (const HandlerErrorReporter current = reporter.load())
        current(window);
    else
        std::terminate();
}

}  // namespace quillon::uikit
