#pragma once
// The type and message of a C++ exception, whatever was thrown.

#include <exception>
#include <string>

namespace quillon::errorreport {

struct ExceptionDescription {
    std::string typeName;  // demangled, e.g. "std::runtime_error"
    std::string message;   // what() for a std::exception, the text itself for a thrown string
};

ExceptionDescription DescribeException(const std::exception_ptr& exception);

}  // namespace quillon::errorreport
