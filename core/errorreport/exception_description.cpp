/*
 * Turns a stored exception into a readable type name and message: it rethrows the exception_ptr,
 * lets the catch clauses sort out what was thrown, and asks the C++ ABI runtime for the type.
 */
#include "core/errorreport/exception_description.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace quillon::errorreport {
namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the buffer has to go back through free.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

// Only valid inside a handler: the type of the exception being handled.
std::string TypeOfHandledException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? Demangle(type->name()) : std::string();
}

}  // namespace

ExceptionDescription DescribeException(const std::exception_ptr& exception) {
    if (!exception)
        return {};
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        // The name is that of the thrown object, so a std::runtime_error caught here by its base
        // is still reported as std::runtime_error.
        return {TypeOfHandledException(), error.what()};
    } catch (const std::string& text) {
        return {TypeOfHandledException(), text};
    } catch (const char* text) {
        return {TypeOfHandledException(), text ? text : ""};
    } catch (...) {
        return {TypeOfHandledException(), {}};
    }
}

}  // namespace quillon::errorreport
