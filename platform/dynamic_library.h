#pragma once
// A library loaded for as long as its owner lives, with typed access to its exports.

#include <windows.h>

#include <filesystem>

#include "platform/unique_handle.h"

namespace quillon::platform {

class DynamicLibrary {
public:
    // An empty object when the library cannot be loaded; check with IsLoaded().
    explicit DynamicLibrary(const std::filesystem::path& path);

    bool IsLoaded() const { return static_cast<bool>(module_); }
    HMODULE Handle() const { return module_.get(); }

    // nullptr when the library does not export `name`.
    template <typename Function>
    Function* Export(const char* name) const {
        return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module_.get(), name)));
    }

private:
    ModuleHandle module_;
};

}  // namespace quillon::platform
