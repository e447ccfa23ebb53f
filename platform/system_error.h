#pragma once
// The one error type of the platform layer: which call failed, on what, and the Win32 error code it left.
// The message is technical and in English; the texts a user reads are chosen by the callers.

#include <windows.h>

#include <stdexcept>
#include <string>

namespace quillon::platform {

class SystemError : public std::runtime_error {
public:
    // `operation` names the Win32 call ("ReplaceFileW"); `subject` says what it worked on (a path, a key, a
    // value name, in UTF-8), empty when there is nothing to name.
    SystemError(std::string operation, DWORD code, std::string subject = {});

    DWORD Code() const { return code_; }
    const std::string& Operation() const { return operation_; }
    const std::string& Subject() const { return subject_; }

private:
    std::string operation_;
    std::string subject_;
    DWORD code_;
};

// Throws a SystemError with the calling thread's last error code.
[[noreturn]] void ThrowLastError(std::string operation, std::string subject = {});

}  // namespace quillon::platform
