/*
 * Checks the texts an error report gives for C++ exceptions and for Windows structured exceptions.
 * For the first, a value is really thrown and then described from std::current_exception() inside
 * the handler, which yields a readable type name and, where the type carries one, a message. For
 * the second, a code and its parameters are passed in as plain numbers, so no fault has to be
 * raised.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/errorreport/exception_description.h"
#include "core/errorreport/structured_exception.h"

namespace quillon::errorreport {
namespace {

// Has no base class and no text, so only its type name can be reported.
struct NotAStandardError {};

// Taking the argument by value turns a string literal into a const char*, the type the "C string"
// row expects.
template <typename Thrown>
ExceptionDescription DescribeThrown(Thrown thrown) {
    try {
        throw thrown;
    } catch (...) {
        return DescribeException(std::current_exception());
    }
}

TEST(DescribeException, TypeAndMessageOfWhatWasThrown) {
    struct Case {
        const char* label;
        ExceptionDescription actual;
        const char* typeName;
        const char* message;
    };
    const Case cases[] = {
        {"standard error", DescribeThrown(std::runtime_error("disque plein")), "std::runtime_error", "disque plein"},
        {"std::string", DescribeThrown(std::string("texte levé")), "std::__cxx11::basic_string", "texte levé"},
        {"C string", DescribeThrown("littéral"), "char const*", "littéral"},
        {"user type without message", DescribeThrown(NotAStandardError{}),
         "quillon::errorreport::(anonymous namespace)::NotAStandardError", ""},
        {"integer", DescribeThrown(42), "int", ""},
    };
    for (const auto& c : cases) {
        // Compares only the start of the name, because a template's arguments follow it, as with
        // basic_string.
        EXPECT_EQ(c.actual.typeName.rfind(c.typeName, 0), 0u) << c.label << ": " << c.actual.typeName;
        EXPECT_EQ(c.actual.message, c.message) << c.label;
    }
}

// The handler sees only a std::exception, but the exception pointer still refers to the whole
// object thrown, so the derived name is found.
TEST(DescribeException, DerivedTypeIsReportedThroughABaseReference) {
    try {
        throw std::system_error(std::make_error_code(std::errc::permission_denied), "écriture");
    } catch (const std::exception&) {
        const ExceptionDescription description = DescribeException(std::current_exception());
        EXPECT_EQ(description.typeName, "std::system_error");
        // std::system_error appends the error code's own text to the message, and that wording
        // depends on the platform, so only the beginning is fixed.
        EXPECT_EQ(description.message.rfind("écriture", 0), 0u) << description.message;
    }
}

// std::current_exception() returns null when nothing is being handled, so a caller outside a
// handler gets this answer.
TEST(DescribeException, NoExceptionGivesNothing) {
    const ExceptionDescription description = DescribeException(nullptr);
    EXPECT_EQ(description.typeName, "");
    EXPECT_EQ(description.message, "");
}

// For an access violation the first parameter gives the kind of access (0 read, 1 write, 8
// execute) and the second the address. An unknown kind such as 5 drops only the kind from the
// sentence, while missing parameters drop the address too.
TEST(DescribeStructuredException, MessagesInFrench) {
    struct Case {
        const char* label;
        std::uint32_t code;
        std::array<std::uint64_t, 2> information;
        std::size_t informationCount;
        const char* expected;
    };
    const Case cases[] = {
        {"read at null", 0xC0000005, {0, 0}, 2, "Violation d'accès en lecture à l'adresse 0x00000000."},
        {"write", 0xC0000005, {1, 0x00401234}, 2, "Violation d'accès en écriture à l'adresse 0x00401234."},
        {"execute (DEP)", 0xC0000005, {8, 0x0BADF00D}, 2, "Violation d'accès en exécution à l'adresse 0x0BADF00D."},
        {"unknown access kind", 0xC0000005, {5, 0x10}, 2, "Violation d'accès à l'adresse 0x00000010."},
        {"missing parameters", 0xC0000005, {0, 0}, 0, "Violation d'accès."},
        {"in-page error",
         0xC0000006,
         {0, 0x20000},
         2,
         "Erreur de lecture d'une page de mémoire en lecture à l'adresse 0x00020000."},
        {"integer division", 0xC0000094, {0, 0}, 0, "Division entière par zéro."},
        {"stack overflow", 0xC00000FD, {0, 0}, 2, "Débordement de pile."},
        {"unknown code", 0xE06D7363, {0, 0}, 0, "Exception système 0xE06D7363."},
    };
    for (const auto& c : cases) {
        // Passes only the first informationCount values, so a count of 0 stands for an exception
        // without parameters. The count must not exceed the array's two elements.
        const std::span<const std::uint64_t> information(c.information.data(), c.informationCount);
        EXPECT_EQ(DescribeStructuredException(c.code, information), c.expected) << c.label;
    }
}

// An unknown code has an empty name here, whereas its description falls back on the code in
// hexadecimal.
TEST(StructuredExceptionName, KnownCodesOnly) {
    EXPECT_EQ(StructuredExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(StructuredExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
    EXPECT_EQ(StructuredExceptionName(0x12345678), "");
}

}  // namespace
}  // namespace quillon::errorreport
