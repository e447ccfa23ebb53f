#include "platform/dynamic_library.h"

namespace quillon::platform {

DynamicLibrary::DynamicLibrary(const std::filesystem::path& path)
    // No "cannot find DLL" system box: a missing library is our caller's message to give.
    : module_([&] {
          const UINT previous = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
          HMODULE module = ::LoadLibraryW(path.c_str());
          ::SetErrorMode(previous);
          return module;
      }()) {}

}  // namespace quillon::platform
