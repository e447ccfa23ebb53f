#pragma once
// One component library, loaded for as long as the object lives: the contract checked, and its texts copied out
// before it goes. Every call into it is guarded: a fault inside an export throws ComponentFault with the
// report of the fault, and the program goes on.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "components/core/components.h"
#include "core/errorreport/report.h"
#include "platform/dynamic_library.h"

namespace quillon::components {

class ComponentFault : public std::runtime_error {
public:
    explicit ComponentFault(errorreport::Report report)
        : std::runtime_error("component fault"), report_(std::move(report)) {}
    const errorreport::Report& Report() const { return report_; }

private:
    errorreport::Report report_;
};

class ComponentLibrary {
public:
    explicit ComponentLibrary(const std::filesystem::path& path) : library_(path) {}

    bool IsLoaded() const { return library_.IsLoaded(); }
    // Its display name when it is a component (it loads, speaks protocol 1, has both required exports and names
    // itself), nothing otherwise.
    std::optional<std::string> Name() const;
    // The text to insert, in the Windows code page as documents are; empty when the export is missing or gives a
    // null text.
    std::string Execute() const;
    // The optional texts: nothing when the library does not export them.
    std::optional<std::string> About() const;
    std::optional<std::string> Author() const;

private:
    std::optional<std::string> CallRaw(const char* exportName) const;
    std::optional<std::string> CallText(const char* exportName) const;

    platform::DynamicLibrary library_;
};

}  // namespace quillon::components
