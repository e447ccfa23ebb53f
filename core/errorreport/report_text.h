#pragma once
// The plain text of a report: what the window shows and what the copy button puts on the clipboard.

#include <cstdint>
#include <string>

#include "core/errorreport/report.h"

namespace quillon::errorreport {

// UTF-8 with CR LF line breaks, ready for an edit control or the clipboard.
std::string FormatReport(const Report& report);

// "Quillon.exe+0x1A2B symbol", or the bare address when no module holds it.
std::string FormatFrame(const StackFrame& frame);

std::string FormatWindowsVersion(const WindowsVersion& version);

// Eight hexadecimal digits, sixteen when the value needs them: "0x0040ABCD".
std::string FormatAddress(std::uint64_t address);

}  // namespace quillon::errorreport
