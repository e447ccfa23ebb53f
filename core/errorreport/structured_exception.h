#pragma once
// Names and French descriptions of the system exception codes a program meets in practice.

#include <cstdint>
#include <span>
#include <string>

namespace quillon::errorreport {

// "EXCEPTION_ACCESS_VIOLATION" for 0xC0000005; empty for a code we do not know.
std::string StructuredExceptionName(std::uint32_t code);

// The message shown for a system exception. `information` is the exception's parameter array: for an access
// violation, the kind of access and the address it touched.
std::string DescribeStructuredException(std::uint32_t code, std::span<const std::uint64_t> information);

}  // namespace quillon::errorreport
