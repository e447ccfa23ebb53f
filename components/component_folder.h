#pragma once
// The "Components" folder of the program folder: made when missing, scanned for the libraries that are components,
// and the place components are copied into and deleted from.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/core/components.h"
#include "core/errorreport/report.h"

namespace quillon::components {

// Hears of a component that faulted inside one of its exports; the program goes on.
using FaultReporter = std::function<void(const errorreport::Report& report)>;

enum class AddResult { NotAComponent, Installed, Kept, CopyFailed };

class ComponentFolder {
public:
    explicit ComponentFolder(const std::filesystem::path& programFolder) : path_(programFolder / kComponentsFolder) {}

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path PathOf(const std::string& fileName) const;

    // False when the folder is missing and cannot be made.
    bool Ensure() const;
    // The components in enumeration order; other files, and libraries that fault (reported), are left out.
    std::vector<InstalledComponent> Scan(const FaultReporter& reportFault) const;
    // Copies a component in under its own file name, never over a file already there. `name` receives its display
    // name when it is a component.
    AddResult Add(const std::filesystem::path& library, std::string& name, const FaultReporter& reportFault) const;

private:
    std::filesystem::path path_;
};

}  // namespace quillon::components
