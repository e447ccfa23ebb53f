#pragma once
// Everything an error report says, as plain data: gathered on Windows, formatted and tested anywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::errorreport {

enum class ErrorKind { CppException, StructuredException };

// One return address of the call stack. An address outside every module has an empty module name.
struct StackFrame {
    std::uint64_t address = 0;
    std::string module;
    std::uint64_t offset = 0;
    std::string symbol;
};

struct ModuleFacts {
    std::string path;
    std::uint64_t base = 0;
    std::uint64_t size = 0;
    std::string version;  // empty when the module carries no version resource
};

struct WindowsVersion {
    unsigned major = 0;
    unsigned minor = 0;
    unsigned build = 0;
    std::string servicePack;
    std::string wineVersion;  // set only when the program runs under Wine
};

struct SystemFacts {
    WindowsVersion windows;
    std::optional<std::uint64_t> physicalMemoryTotal;
    std::optional<std::uint64_t> physicalMemoryAvailable;
    std::vector<ModuleFacts> modules;
};

struct LocalTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct Report {
    ErrorKind kind = ErrorKind::CppException;
    std::string typeName;    // C++ type of the exception, or the symbolic name of the system code
    std::uint32_t code = 0;  // system exception code; 0 for a C++ exception
    std::string message;     // UTF-8
    std::optional<LocalTime> time;
    std::vector<StackFrame> frames;
    SystemFacts system;
};

}  // namespace quillon::errorreport
