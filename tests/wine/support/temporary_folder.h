/*
 * Gives a test a uniquely named directory that exists as long as one object does, which is why the
 * object can't be copied.
 */
#pragma once
// A folder of the test's own under the temporary folder, removed afterwards whatever its files' attributes.

#include <windows.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace quillon::wine_test {

class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& name = "test") {
        static int count = 0;
        // The process id separates test programs running side by side, the counter separates
        // objects within one: quillon-test-1234-1, then quillon-test-1234-2.
        path_ = platform::TempFolder() / ("quillon-" + name + "-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                          std::to_string(++count));
        std::filesystem::create_directories(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // Windows won't delete a file marked read-only, so attributes are reset before remove_all.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace quillon::wine_test
