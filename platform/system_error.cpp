/*
 * Builds the message of a SystemError and turns the thread's last error into one.
 */
#include "platform/system_error.h"

#include <utility>

namespace quillon::platform {

namespace {

// With code 5: "ReplaceFileW (a.txt): Win32 error 5".
std::string Describe(const std::string& operation, DWORD code, const std::string& subject) {
    std::string text = operation;
    if (!subject.empty()) text += " (" + subject + ")";
    return text + ": Win32 error " + std::to_string(code);
}

}  // namespace

// The base comes first, so Describe reads both strings before they are moved.
SystemError::SystemError(std::string operation, DWORD code, std::string subject)
    : std::runtime_error(Describe(operation, code, subject)),
      operation_(std::move(operation)),
      subject_(std::move(subject)),
      code_(code) {}

void ThrowLastError(std::string operation, std::string subject) {
    // Read before anything here can overwrite it.
    const DWORD code = ::GetLastError();
    throw SystemError(std::move(operation), code, std::move(subject));
}

}  // namespace quillon::platform
