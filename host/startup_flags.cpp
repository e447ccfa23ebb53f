/*
 * Holds the process-wide start-up values in function-local statics, built on first use, and writes
 * trace lines to a console that the first of them opens.
 */
#include "host/startup_flags.h"

#include <windows.h>

#include <utility>

#include "platform/unique_handle.h"

namespace quillon::host {
namespace {

ProcessFlags& MutableFlags() {
    static ProcessFlags flags;
    return flags;
}

UserDetails& MutableUserDetails() {
    static UserDetails details;
    return details;
}

// The console's output, opened by name: the standard handles of a GUI process do not follow AllocConsole everywhere.
HANDLE ConsoleOutput() {
    // Runs once: a failed open is kept too, so later lines do not try again. When AllocConsole
    // fails because the process already has a console, CONOUT$ opens that one.
    static const platform::KernelHandle output = [] {
        ::AllocConsole();
        return platform::KernelHandle(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                                    nullptr));
    }();
    return output.get();
}

}  // namespace

const ProcessFlags& Flags() {
    return MutableFlags();
}

void SetFlags(const ProcessFlags& flags) {
    MutableFlags() = flags;
}

const UserDetails& CurrentUserDetails() {
    return MutableUserDetails();
}

void SetUserDetails(UserDetails details) {
    MutableUserDetails() = std::move(details);
}

void WriteDebugLine(std::wstring_view line) {
    const HANDLE output = ConsoleOutput();
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return;
    // The copy lets the line and its break go out in one call: "abc" is written as five
    // characters.
    std::wstring text(line);
    text += L"\r\n";
    DWORD written = 0;
    ::WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace quillon::host
