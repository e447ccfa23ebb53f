#pragma once
// The portable half of the version exports: a dotted version text split into its four numbers, and the path of
// a text in a version resource.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::sharedlib {

struct VersionParts {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t revision = 0;
    std::int32_t build = 0;
};

// Every character but digits and dots is dropped; major, minor and revision then run each up to the next dot
// (or the end), the build is what remains. Reading stops at the first part that is empty, not a number or
// beyond a signed 32-bit value: that part and the ones after it are 0.
VersionParts SplitVersionText(std::string_view text);

// The resource key of a TInfo value (0 CompanyName ... 7 ProductVersion), or empty for any other value.
std::string_view VersionInfoName(std::uint8_t info);

// "\StringFileInfo\<language><code page>\<name>" with the language and code page of the first translation
// entry as eight upper-case hexadecimal digits, or no language key when the resource has no translation.
std::string VersionInfoPath(std::optional<std::uint32_t> translation, std::string_view name);

}  // namespace quillon::sharedlib
